#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <QtTest>
#include <memory>

#include "kernel/clock.h"
#include "test_clock.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "sim/platform.h"
#include "ui/message_box.h"

namespace testsupport {

// A scripted platform answer in the wire's GBK.
inline sim::Reply gbkReply(const QString& text) {
    return {sim::utf8ToGbk(text.toStdString())};
}

// A window test's start: messages recorded, waits shortened, a platform of its own and a signed-in session.
inline std::unique_ptr<PlatformFixture> startWindowTest() {
    ui::installMessageRecorder();
    kernel::setClock(std::make_unique<kernel::TestClock>(50));
    auto fixture = std::make_unique<PlatformFixture>();
    fixture->fillSession();
    return fixture;
}

// Lets the workers of a click or an opening finish and their answers reach the window.
inline void settle() {
    QVERIFY(testsupport::waitForWork());
    QCoreApplication::processEvents();
}

// The texts of the message boxes recorded so far.
inline QStringList shownTexts() {
    QStringList out;
    for (const auto& m : ui::shownMessages()) out.append(m.text);
    return out;
}

}  // namespace testsupport
