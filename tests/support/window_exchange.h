#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <QtTest>

#include "kernel/workers.h"
#include "sim/platform.h"
#include "ui/message_box.h"

namespace testsupport {

// A scripted platform answer in the wire's GBK.
inline sim::Reply gbkReply(const QString& text) {
    return {sim::utf8ToGbk(text.toStdString())};
}

// Lets the workers of a click or an opening finish and their answers reach the window.
inline void settle() {
    QVERIFY(kernel::waitForWorkers());
    QCoreApplication::processEvents();
}

// The texts of the message boxes recorded so far.
inline QStringList shownTexts() {
    QStringList out;
    for (const auto& m : ui::shownMessages()) out.append(m.text);
    return out;
}

}  // namespace testsupport
