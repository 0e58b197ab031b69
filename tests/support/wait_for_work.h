#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "kernel/tasks.h"

namespace testsupport {

// Handles events until every one-off workflow of the client has ended (or `timeoutMs` passed), then
// delivers what they posted last; returns whether they all ended. Endless loops (pollers) are not waited
// for. Tests only: the client itself never waits in a loop of its own.
inline bool waitForWork(int timeoutMs = 30000) {
    QDeadlineTimer deadline(timeoutMs);
    while (kernel::runningTasks() != 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    QCoreApplication::processEvents();
    return kernel::runningTasks() == 0;
}

}  // namespace testsupport
