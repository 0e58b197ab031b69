#include <QtTest>

#include "app/session.h"
#include "finance/balance_refresher.h"
#include "kernel/account_display.h"
#include "kernel/clock.h"
#include "platform_fixture.h"
#include "test_clock.h"
#include "wait_for_work.h"

using testsupport::PlatformFixture;

// The balance loop against the simulated platform; its 5–12 s pauses are shortened by the test clock.
class BalanceRefresherTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> fixture;
    // The refresher gets this as a raw pointer. It is a local of each test, so it is destroyed
    // before cleanup() frees the display, even when a check fails early.
    std::unique_ptr<kernel::AccountDisplay> display;

    int asked() const { return fixture->targets(QStringLiteral("/yh_gx/")).size(); }
    static sim::Reply reply(const char* text) { return {sim::utf8ToGbk(text)}; }

private Q_SLOTS:
    void init() {
        kernel::setClock(std::make_unique<kernel::TestClock>(50));
        fixture = std::make_unique<PlatformFixture>();
        QVERIFY(fixture->started());
        fixture->fillSession();
        display = std::make_unique<kernel::AccountDisplay>();
        display->setBalances(QStringLiteral("5.00"), QStringLiteral("0.50"));
    }
    void cleanup() {
        display.reset();
        fixture.reset();
    }

    void everyPassPostsTheBalancesItRead() {
        // The replies are used in order, so a balance of 9.00 proves that a second pass was made
        // and read.
        fixture->platform().scriptNextReply("/yh_gx/", reply("12.50|3.00"));
        fixture->platform().scriptNextReply("/yh_gx/", reply("9.00|1.00"));
        finance::BalanceRefresher refresher(app::platformAccess(), display.get(), nullptr);
        QSignalSpy changed(display.get(), &kernel::AccountDisplay::balancesChanged);
        refresher.start();
        QTRY_COMPARE(display->figures().balance, QStringLiteral("9.00"));
        QCOMPARE(display->figures().inviteBalance, QStringLiteral("1.00"));
        QVERIFY(changed.size() >= 2);
        refresher.stop();
    }

    // After a rent the balance is asked at once, not after the 5–12 s pause.
    void refreshNowAsksAtOnce() {
        kernel::setClock(std::make_unique<kernel::TestClock>(1));  // the real pauses
        finance::BalanceRefresher refresher(app::platformAccess(), display.get(), nullptr);
        refresher.refreshNow();  // not started: nothing
        // A request it started would have ended by the time every workflow has.
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(asked(), 0);
        refresher.start();
        QTRY_COMPARE(asked(), 1);
        fixture->platform().scriptNextReply("/yh_gx/", reply("7.25|0.00"));
        refresher.refreshNow();
        QTRY_COMPARE_WITH_TIMEOUT(display->figures().balance, QStringLiteral("7.25"), 4000);
        QCOMPARE(asked(), 2);
        refresher.stop();
    }

    void anUnreadableAnswerKeepsTheShownBalances() {
        // Status 200 makes the transfer itself succeed; only the text, which has no bar, is
        // unreadable.
        fixture->platform().setFault("/yh_gx/", sim::ErrorStatus{200, sim::utf8ToGbk("账号或密码错误")});
        finance::BalanceRefresher refresher(app::platformAccess(), display.get(), nullptr);
        refresher.start();
        // A second request means the first answer was read.
        QTRY_VERIFY(asked() >= 2);
        // Delivers what is still queued, so a wrongly posted balance would show up in the
        // comparison.
        QCoreApplication::processEvents();
        QCOMPARE(display->figures().balance, QStringLiteral("5.00"));
        QCOMPARE(display->figures().inviteBalance, QStringLiteral("0.50"));
    }

    void stopEndsTheLoopAndStartResumesIt() {
        finance::BalanceRefresher refresher(app::platformAccess(), display.get(), nullptr);
        refresher.start();
        refresher.start();  // running already: no second loop
        QTRY_VERIFY(asked() >= 2);
        refresher.stop();
        // A request already on its way may still reach the platform: a loopback request takes far less
        // than 50 ms (reason for this fixed wait).
        QTest::qWait(50);
        const int atStop = asked();
        // Unstopped, the shortened pauses (at most 240 ms through the test clock) would give several
        // passes meanwhile (reason for this fixed wait: the pause is random, with no pass to wait for).
        QTest::qWait(800);
        QCOMPARE(asked(), atStop);
        refresher.start();
        QTRY_VERIFY(asked() > atStop);
        refresher.stop();
    }
};

QTEST_MAIN(BalanceRefresherTest)
#include "balance_refresher_test.moc"
