#include "net/blocking.h"
#include "kernel/waiting.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "kernel/clock.h"
#include "kernel/gui_thread.h"
#include "net/http_request.h"

namespace kernel {
namespace {
// Handler requests get a pool of their own so they never queue behind long-running work.
QThreadPool& requestPool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(32);
        return p;
    }();
    return *pool;
}
}  // namespace

void delayPumping(int ms) {
    const int real = clock().realMs(ms);
    if (real <= 0) {
        if (onGuiThread()) QCoreApplication::processEvents();
        return;
    }
    if (!onGuiThread()) {
        QThread::msleep(static_cast<unsigned long>(real));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(real, &loop, &QEventLoop::quit);
    loop.exec();
}

void runOffGui(const std::function<void()>& work) {
    if (!onGuiThread()) {
        work();
        return;
    }
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(&requestPool(), work));
    if (!watcher.isFinished()) loop.exec();
    // An application quit also ends the local loop; the work must still finish before its captures die,
    // and it may itself be waiting for the GUI thread, so events keep flowing until it has.
    while (!watcher.isFinished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
}

QString fetchText(const QString& url, int timeoutMs) {
    QString text;
    runOffGui([&] { text = net::blocking::getText(url, timeoutMs); });
    return text;
}

net::TextAnswer fetchAnswer(const QString& url, int timeoutMs) {
    net::TextAnswer answer;
    runOffGui([&] { answer = net::blocking::getAnswer(url, timeoutMs); });
    return answer;
}

}  // namespace kernel
