#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "account/login_controller.h"
#include "app/main_window_controller.h"
#include "app/process.h"
#include "app/session.h"
#include "app/login_hooks.h"
#include "docking/docking_controller.h"
#include "docking/docking_wire.h"
#include "finance/money_windows.h"
#include "finance/recharge_wire.h"
#include "finance/record_wire.h"
#include "finance/records_controller.h"
#include "kernel/clock.h"
#include "kernel/tasks.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "receive/channel1_controller.h"
#include "receive/rental_list.h"
#include "send/send_controller.h"
#include "send/send_list.h"
#include "receive/channel1_panel.h"
#include "docking/docking_pages.h"
#include "ui/link_label.h"
#include "account/login_window.h"
#include "app/main_window.h"
#include "ui/message_box.h"
#include "projects/project_list_page.h"
#include "finance/recharge_window.h"
#include "finance/record_pages.h"
#include "ui/report_list.h"
#include "send/send_panel.h"

// The client's main workflows driven through their controls against a simulated platform, shared by the
// fault matrix test and the GUI-stall benchmark.
namespace testsupport {

// The whole client after start-up and login: the main window with every controller, as the program
// opens it. The login workflow gets its own login window; the recharge workflow its recharge window.
struct ClientUnderTest {
    PlatformFixture& fixture;
    QPointer<app::MainWindow> window;
    std::unique_ptr<account::LoginWindow> loginWindow;
    int mainWindowsOpened = 0;
    std::unique_ptr<finance::RechargeWindow> rechargeWindow;

    explicit ClientUnderTest(PlatformFixture& f) : fixture(f) {}
    ~ClientUnderTest() {
        // Background work is stopped and waited for before the window goes, so that nothing still
        // running reaches deleted widgets. The controller is null when no main window was opened,
        // as in the login workflow. The login and recharge windows are members and go last.
        if (auto* c = app::mainWindowController()) c->stopBackground();
        testsupport::waitForWork();
        delete window;
    }
    app::MainWindowController* controller() const { return app::mainWindowController(); }

    void openMainWindow() {
        app::openMainWindow();
        window = controller()->window();
        if (!QTest::qWaitForWindowActive(window, 2000)) controller()->firstActivation();
    }
    void openLoginWindow() {
        loginWindow = std::make_unique<account::LoginWindow>();
        loginWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        new account::LoginController(loginWindow.get(), app::loginHooks([this] { ++mainWindowsOpened; }));
        loginWindow->agreementBox->setChecked(true);
        loginWindow->show();
    }
    QWidget* root() const {
        if (loginWindow) return loginWindow.get();
        if (rechargeWindow) return rechargeWindow.get();
        return window;
    }
};

// Runs the event loop until `ready` holds; false after timeoutMs.
inline bool waitUntil(const std::function<bool()>& ready, int timeoutMs = 10000) {
    return QTest::qWaitFor(ready, timeoutMs);
}

// Waits, with the event loop running, until no worker or one-off workflow runs and nothing changed for a
// short while.
inline bool settleWithEvents(int timeoutMs = 60000) {
    // Counts consecutive rounds of 20 ms without a running task and needs ten, about 200 ms. One
    // busy round sets the count back to 0: nine quiet rounds and then a task mean ten more. This
    // bridges the gap when the end of one task starts the next through the event loop.
    QElapsedTimer clock;
    clock.start();
    int quiet = 0;
    while (clock.elapsed() < timeoutMs) {
        // A quiet stretch of ten turns: a poller may start one-off work at any of its passes, so no
        // single moment shows that none will (reason for this fixed wait).
        QTest::qWait(20);
        quiet = kernel::runningTasks() == 0 ? quiet + 1 : 0;
        if (quiet >= 10) return true;
    }
    return false;
}

// The functions take the client as an argument, so one table serves many runs, each with a fresh
// ClientUnderTest.
struct Workflow {
    QString name;
    QStringList paths;                            // the platform paths the workflow asks
    std::function<void(ClientUnderTest&)> open;   // the windows it needs, ready and settled
    std::function<void(ClientUnderTest&)> start;  // the user's action
    // After a failed answer: empty when the rows are consistent and nothing claims a success.
    std::function<QString(ClientUnderTest&)> problemAfterFailure;
};

// Empty when the counts agree; ("catalogue", 3, 0) gives "catalogue: 3 rows, expected 0". The name
// is filled in first, so it must not contain a marker such as %2.
inline QString countProblem(const char* what, int rows, int expected) {
    return rows == expected
               ? QString()
               : QStringLiteral("%1: %2 rows, expected %3").arg(QLatin1String(what)).arg(rows).arg(expected);
}

// Waits until both project boxes have entries. The result is not looked at: if a box stays empty
// for 10 seconds, the workflow goes on regardless.
inline void openMain(ClientUnderTest& c) {
    c.openMainWindow();
    waitUntil([&c] {
        return c.window->channel1->favourites->count() > 0 && c.window->sendPanel->projects->count() > 0;
    });
    // Lets the start-up work end, so that it does not overlap with the action.
    settleWithEvents();
}

// A rental made up locally, so a workflow can have a row without first renting a number.
inline receive::Rental listedRental() {
    receive::Rental r;
    r.number = QStringLiteral("13800000001");
    r.projectRef = QStringLiteral("1001");
    return r;
}

inline QList<Workflow> clientWorkflows() {
    QList<Workflow> all;
    all << Workflow{QStringLiteral("login"),
                    {QStringLiteral("/sign/")},
                    [](ClientUnderTest& c) {
                        app::session().userName.clear();
                        app::session().password.clear();
                        c.openLoginWindow();
                    },
                    [](ClientUnderTest& c) {
                        c.loginWindow->userNameEdit->setText(QStringLiteral("demo01"));
                        c.loginWindow->passwordEdit->setText(QStringLiteral("demo123"));
                        c.loginWindow->loginButton->click();
                    },
                    [](ClientUnderTest& c) {
                        return c.mainWindowsOpened == 0 ? QString()
                                                        : QStringLiteral("the main window opened");
                    }};
    all << Workflow{QStringLiteral("catalogue"),
                    {QStringLiteral("/liebiao_xm/")},
                    openMain,
                    [](ClientUnderTest& c) { c.window->projectList->refreshButton->click(); },
                    [](ClientUnderTest& c) {
                        return countProblem("catalogue", c.window->projectList->projects->model()->rowCount(),
                                            0);
                    }};
    all << Workflow{QStringLiteral("rent on channel 1"),
                    {QStringLiteral("/yh_qh/")},
                    openMain,
                    [](ClientUnderTest& c) { c.window->channel1->acquireButton->click(); },
                    [](ClientUnderTest& c) {
                        const int listed = c.controller()->channel1->rentals()->count();
                        const QString shown = countProblem(
                            "channel 1 view", c.window->channel1->numbers->model()->rowCount(), listed);
                        return shown.isEmpty() ? countProblem("channel 1", listed, 0) : shown;
                    }};
    all << Workflow{
        QStringLiteral("poll"),
        {QStringLiteral("/yh_qm/")},
        openMain,
        [](ClientUnderTest& c) {
            // The poller asks by itself for every watched number.
            receive::Rental watched = listedRental();
            watched.rentedAt = kernel::clock().now();
            c.controller()->channel1->rentals()->add(watched);
            waitUntil([&c] { return c.controller()->channel1->rentals()->at(0).fetchCount >= 2; });
        },
        [](ClientUnderTest& c) {
            const receive::RentalList* list = c.controller()->channel1->rentals();
            if (list->count() != 1) return countProblem("channel 1", list->count(), 1);
            const receive::Rental& r = list->at(0);
            if (!r.sms.isEmpty() || !r.code.isEmpty() || r.state == receive::RentalState::Arrived)
                return QStringLiteral("an SMS was taken from a failed answer: ") + r.sms;
            return countProblem("channel 1 view", c.window->channel1->numbers->model()->rowCount(), 1);
        }};
    all << Workflow{QStringLiteral("release all"),
                    {QStringLiteral("/yh_sf/")},
                    [](ClientUnderTest& c) {
                        openMain(c);
                        c.controller()->channel1->rentals()->add(listedRental());
                    },
                    [](ClientUnderTest& c) {
                        ui::queueAnswer(ui::MsgAnswer::Yes);
                        c.window->channel1->releaseAll->click();
                    },
                    [](ClientUnderTest& c) {
                        return countProblem("channel 1 view",
                                            c.window->channel1->numbers->model()->rowCount(),
                                            c.controller()->channel1->rentals()->count());
                    }};
    all << Workflow{QStringLiteral("send panel take"),
                    {QStringLiteral("/yh_qh/")},
                    openMain,
                    [](ClientUnderTest& c) { c.window->sendPanel->takeButton->click(); },
                    [](ClientUnderTest& c) {
                        const int listed = c.controller()->send->list()->count();
                        const QString shown =
                            countProblem("send view", c.window->sendPanel->rows->model()->rowCount(), listed);
                        return shown.isEmpty() ? countProblem("send list", listed, 0) : shown;
                    }};
    all << Workflow{QStringLiteral("docking list"),
                    {QStringLiteral("/yh_zs_lb/")},
                    openMain,
                    [](ClientUnderTest& c) { c.window->myDockings->refreshButton->click(); },
                    [](ClientUnderTest& c) {
                        return countProblem("dockings", c.window->myDockings->records->rowCount(), 0);
                    }};
    all << Workflow{QStringLiteral("SMS records page"),
                    {QStringLiteral("/yh_mx/")},
                    openMain,
                    [](ClientUnderTest& c) { c.window->smsRecords->refreshButton->click(); },
                    [](ClientUnderTest& c) {
                        return countProblem("SMS records", c.window->smsRecords->records->rowCount(), 0);
                    }};
    all << Workflow{QStringLiteral("recharge shop links"),
                    {QStringLiteral("/1/goukadizhi_xinban.txt")},
                    [](ClientUnderTest&) {},
                    [](ClientUnderTest& c) {
                        c.rechargeWindow = std::make_unique<finance::RechargeWindow>();
                        new finance::Recharge(c.rechargeWindow.get(), app::platformAccess());
                        c.rechargeWindow->show();
                    },
                    [](ClientUnderTest& c) {
                        // A caption may carry the file's text, but a link opens only the platform's shops.
                        const QString shops =
                            QStringLiteral("http://") + c.fixture.webHost() + QStringLiteral("/shop/");
                        for (ui::LinkLabel* link : c.rechargeWindow->shopLinks) {
                            const QString target = finance::shopLinkTarget(link->text());
                            if (!target.isEmpty() && !target.startsWith(shops))
                                return QStringLiteral("shop link opens %1").arg(target);
                        }
                        return QString();
                    }};
    return all;
}

// The enabled state of every control under root, by object (name and class for messages).
struct ControlStates {
    // A control deleted after the snapshot becomes null here and is skipped later.
    QList<QPointer<QWidget>> enabled;
    // Records only buttons, line edits and combo boxes that are enabled. A null root gives an
    // empty snapshot, which never reports anything.
    static ControlStates of(const QWidget* root) {
        ControlStates s;
        if (!root) return s;
        // Searches all levels below root, but not root itself. A control inside a disabled parent
        // counts as disabled too.
        for (QWidget* w : root->findChildren<QWidget*>())
            if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                 qobject_cast<QComboBox*>(w)) &&
                w->isEnabled())
                s.enabled << w;
        return s;
    }
    // The controls enabled before that are disabled now.
    QStringList disabledSince() const {
        // Controls created later, or already disabled at the snapshot, are not reported. One
        // without an object name adds an empty entry, so the list still grows.
        QStringList out;
        for (const QPointer<QWidget>& w : enabled)
            if (w && !w->isEnabled()) out << w->objectName();
        return out;
    }
};

}  // namespace testsupport
