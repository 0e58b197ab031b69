#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/main_window_controller.h"
#include "finance/balance_refresher.h"
#include "kernel/client_settings.h"
#include "renting/session.h"
#include "app/session.h"
#include "renting/spending_guards.h"
#include "client_session.h"
#include "receive/channel1_controller.h"
#include "receive/rental_list.h"
#include "renting/spending_guard.h"
#include "window_exchange.h"
#include "renting/spending_limits.h"
#include "app/main_window.h"
#include "renting/spending_guard_window.h"

// The "消费保护" window of the running client, the status bar's piece and the low-balance notice.
class SpendingGuardsTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession client;
    app::MainWindowController* c = nullptr;

    // Opens the window from its menu item and runs `act` on it while it is open; true when it opened.
    bool withWindow(const std::function<void(renting::SpendingGuardWindow&)>& act) {
        bool opened = false;
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* window = qobject_cast<renting::SpendingGuardWindow*>(QApplication::activeModalWidget());
            if (!window || opened) return;
            opened = true;
            act(*window);
            if (window->isVisible()) window->close();
        });
        watch.start();
        client.window->menus.settings.spendingGuard->trigger();
        return opened;
    }

    static void fill(renting::SpendingGuardWindow& w, const QString& daily, const QString& misses, const QString& floor) {
        w.dailyRentals->setText(daily);
        w.consecutiveMisses->setText(misses);
        w.balanceFloor->setText(floor);
    }

    QStringList shownFields() {
        QStringList fields;
        withWindow([&](renting::SpendingGuardWindow& w) {
            fields = {w.dailyRentals->text(), w.consecutiveMisses->text(), w.balanceFloor->text()};
        });
        return fields;
    }

    // A restart of the main window on the same store, signed in as `user`.
    void reopenAs(const QString& user) {
        c->stopBackground();
        testsupport::waitForWork();
        delete client.window;
        app::session().userName = user;
        c = client.open();
    }

private Q_SLOTS:
    void init() {
        QVERIFY(client.start());
        c = client.open();
    }
    void cleanup() {
        app::session().userName = QStringLiteral("demo01");
        client.stop();
    }

    void theWindowIsAModalDialogWithNamedFields() {
        QVERIFY(withWindow([](renting::SpendingGuardWindow& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("消费保护"));
            QVERIFY(w.isModal());
            QCOMPARE(w.dailyRentals->accessibleName(), renting::kDailyRentalsCaption);
            QCOMPARE(w.consecutiveMisses->accessibleName(), renting::kConsecutiveMissesCaption);
            QCOMPARE(w.balanceFloor->accessibleName(), renting::kBalanceFloorCaption);
        }));
        QCOMPARE(client.window->menus.settings.spendingGuard->text(), QStringLiteral("消费保护(&F)"));
    }

    void valuesAreKeptPerAccountAcrossARestart() {
        QVERIFY(shownFields() == (QStringList{"", "", ""}));
        QVERIFY(client.window->spendingStatus->isHidden());
        QVERIFY(withWindow([](renting::SpendingGuardWindow& w) {
            fill(w, QStringLiteral("50"), QStringLiteral("5"), QStringLiteral("20.5"));
            QTest::mouseClick(w.save, Qt::LeftButton);
            QVERIFY(!w.isVisible());
        }));
        QVERIFY(ui::shownMessages().isEmpty());
        QTRY_COMPARE(client.window->spendingStatus->text(), QStringLiteral("消费保护：今日 0/50，连续未回码 0/5"));
        QVERIFY(!client.window->spendingStatus->isHidden());

        reopenAs(QStringLiteral("demo01"));
        QCOMPARE(shownFields(), (QStringList{"50", "5", "20.5"}));
        QTRY_COMPARE(client.window->spendingStatus->text(), QStringLiteral("消费保护：今日 0/50，连续未回码 0/5"));
        reopenAs(QStringLiteral("demo02"));
        QCOMPARE(shownFields(), (QStringList{"", "", ""}));
        QVERIFY(client.window->spendingStatus->isHidden());
        reopenAs(QStringLiteral("demo01"));
        QCOMPARE(shownFields(), (QStringList{"50", "5", "20.5"}));
    }

    void badTextIsRefusedWithAMessageNamingTheField() {
        QVERIFY(withWindow([](renting::SpendingGuardWindow& w) {
            fill(w, QStringLiteral("50"), QStringLiteral("五"), QString());
            QTest::mouseClick(w.save, Qt::LeftButton);
            QVERIFY(w.isVisible());
        }));
        QCOMPARE(testsupport::shownTexts(), QStringList{"“连续未回码自动停止（个）”请填写整数（0或不填表示不限制）。"});
        QCOMPARE(renting::readSpendingLimits(kernel::ClientSettings(client.fixture->storeDir()), QStringLiteral("demo01")), renting::SpendingLimits{});
        QVERIFY(client.window->spendingStatus->isHidden());
        ui::clearShownMessages();
        QVERIFY(withWindow([](renting::SpendingGuardWindow& w) {
            fill(w, QString(), QString(), QStringLiteral("1.234"));
            QTest::mouseClick(w.save, Qt::LeftButton);
        }));
        QCOMPARE(testsupport::shownTexts(),
                 QStringList{"“余额低于（元）时停止取号”请填写金额，最多两位小数（0或不填表示不限制）。"});
    }

    // What the guard counts as a miss: a number given back without an SMS, once however often its
    // give-back is tried; numbers of an earlier run given back at login (in no list) each count. An
    // SMS ends the misses in a row.
    void numbersGivenBackWithoutAnSmsAreMisses() {
        receive::RentalList* list = c->channel1->rentals();
        const auto misses = [this] { return c->rentingSession->guards()->guard()->figures(kernel::clock().now().date()).misses; };
        receive::Rental left;
        left.journalKey = QStringLiteral("entry-a");
        Q_EMIT list->givenBack(left, false, false);
        Q_EMIT list->givenBack(left, false, true);  // tried again, now answered
        left.journalKey = QStringLiteral("entry-b");
        Q_EMIT list->givenBack(left, true, true);
        QCOMPARE(misses(), 2);
        receive::Rental withSms = left;
        withSms.journalKey = QStringLiteral("entry-c");
        withSms.sms = QStringLiteral("验证码1234");
        Q_EMIT list->givenBack(withSms, false, true);
        QCOMPARE(misses(), 2);
        receive::Rental arriving;
        arriving.number = QStringLiteral("13800000001");
        list->add(arriving);
        list->update(list->at(0).key, [](receive::Rental& r) { r.state = receive::RentalState::Arrived; });
        QCOMPARE(misses(), 0);
    }

    // Below the floor: one desktop notice and the status bar says so; not again until it rose above.
    void theLowBalanceNoticeComesOnceUntilTheBalanceRose() {
        QVERIFY(withWindow([](renting::SpendingGuardWindow& w) {
            fill(w, QString(), QString(), QStringLiteral("20"));
            QTest::mouseClick(w.save, Qt::LeftButton);
        }));
        // The balances come from this test alone: the refresher's answer from the platform would put its
        // own balance back in between.
        c->balance->stop();
        QSignalSpy told(c->rentingSession->guards(), &renting::SpendingGuards::lowBalanceTold);
        app::accountDisplay().setBalances(QStringLiteral("25.00"), QStringLiteral("0"));
        app::accountDisplay().setBalances(QStringLiteral("15.50"), QStringLiteral("0"));
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0][0].toString(), QStringLiteral("余额15.50元，低于消费保护设定的20元，已停止取号。"));
        QTRY_COMPARE(client.window->spendingStatus->text(), QStringLiteral("消费保护：今日 0，余额低于20元，已停止取号"));
        app::accountDisplay().setBalances(QStringLiteral("12.00"), QStringLiteral("0"));
        QCOMPARE(told.size(), 1);
        app::accountDisplay().setBalances(QStringLiteral("30.00"), QStringLiteral("0"));
        QTRY_COMPARE(client.window->spendingStatus->text(), QStringLiteral("消费保护：今日 0"));
        app::accountDisplay().setBalances(QStringLiteral("19.99"), QStringLiteral("0"));
        QCOMPARE(told.size(), 2);
    }
};

QTEST_MAIN(SpendingGuardsTest)
#include "spending_guards_test.moc"
