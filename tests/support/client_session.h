#pragma once

#include <QPointer>
#include <QtTest>
#include <memory>

#include "app/main_window_controller.h"
#include "app/process.h"
#include "kernel/clock.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "test_clock.h"
#include "app/main_window.h"
#include "ui/message_box.h"

namespace testsupport {

// The main window opened as after a login, against a simulated platform of its own: messages recorded,
// the test clock in place, the process end recorded instead of done.
struct ClientSession {
    std::unique_ptr<PlatformFixture> fixture;
    QPointer<app::MainWindow> window;

    bool start(bool demoData = true, int smsDelayMs = 3000) {
        ui::installMessageRecorder();
        ui::clearShownMessages();
        kernel::setClock(std::make_unique<kernel::TestClock>(50));
        app::setTerminateHook([] {});
        fixture = std::make_unique<PlatformFixture>(demoData, smsDelayMs);
        if (!fixture->started()) return false;
        fixture->fillSession();
        return true;
    }

    app::MainWindowController* open() {
        app::openMainWindow();
        app::MainWindowController* c = app::mainWindowController();
        window = c->window();
        if (!QTest::qWaitForWindowActive(window, 2000)) c->firstActivation();
        return c;
    }

    void stop() {
        if (auto* c = app::mainWindowController()) c->stopBackground();
        testsupport::waitForWork();
        delete window;
        fixture.reset();
    }
};

}  // namespace testsupport
