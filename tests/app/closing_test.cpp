#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include "app/main_window_controller.h"
#include "app/process.h"
#include "app/session.h"
#include "journal/rental_journal.h"
#include "journal/statistics.h"
#include "net/transfer.h"
#include "client_session.h"
#include "kernel/clock.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "receive/channel1_controller.h"
#include "receive/rental_list.h"
#include "receive/channel1_panel.h"
#include "renting/closing.h"
#include "renting/panel_set.h"
#include "test_clock.h"
#include "app/main_window.h"
#include "journal_test_support.h"
#include "ui/message_box.h"

using testsupport::PlatformFixture;

// Closing against a platform that holds every answer: the window goes at once, the background loops end
// without waiting for their hanging requests, and the numbers are still given back, each once.
class ClosingTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession client;
    std::unique_ptr<testsupport::PlatformFixture>& fixture = client.fixture;
    QPointer<app::MainWindow>& window = client.window;

private Q_SLOTS:
    void init() { QVERIFY(client.start()); }
    void cleanup() {
        net::setTimeoutDivisor(1);
        client.stop();
        app::setTerminateHook({});
    }

    void closingWithAHangingPlatformHidesAtOnceAndStillGivesEveryNumberBack() {
        app::MainWindowController* c = client.open();
        receive::Rental listed;
        listed.number = QStringLiteral("13800000001");
        listed.projectRef = QStringLiteral("1001");
        c->channel1->rentals()->add(listed);
        // Let the loops get into their requests, then hold every answer for a minute.
        fixture->platform().setFault("*", sim::Delay{60000});
        QTRY_VERIFY_WITH_TIMEOUT(!fixture->platform().requestsTo("/yh_gx/").empty(), 5000);

        bool hiddenWhileReleasing = false;
        bool releaseSentBeforeEnd = false;
        int releasesAtEnd = -1;
        // Runs while closing still waits for the release answer.
        QTimer::singleShot(300, [&] { hiddenWhileReleasing = window && !window->isVisible(); });
        app::setTerminateHook([&] {
            releasesAtEnd = static_cast<int>(fixture->targets(QStringLiteral("/yh_sf/")).size());
            releaseSentBeforeEnd = releasesAtEnd > 0;
        });
        ui::queueAnswer(ui::MsgAnswer::Ok);
        window->close();

        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 40000);
        QVERIFY(hiddenWhileReleasing);
        QVERIFY(releaseSentBeforeEnd);
        QCOMPARE(releasesAtEnd, 1);
        QVERIFY(fixture->targets(QStringLiteral("/yh_sf/"))[0].endsWith(
            QStringLiteral("&id=1001&phone=13800000001")));
        // The loops had ended before the number went back: nothing of theirs reached the platform after it.
        const auto release = fixture->platform().requestsTo("/yh_sf/").front().time;
        for (const char* loopPath : {"/yh_qm/", "/yh_gx/"})
            for (const auto& r : fixture->platform().requestsTo(loopPath)) QVERIFY(r.time < release);
    }

    // A host that takes connections and never answers: the give-backs go side by side and each ends at its
    // time-outs; what is not given back stays open in the journal for the next login, and no box waits
    // for anyone.
    void closingOnADeadHostStopsAfterTwoUnansweredAndAsksNobody() {
        app::MainWindowController* c = client.open();
        for (const char* number : {"13800000001", "13800000002", "13800000003"}) {
            receive::Rental listed;
            listed.number = QString::fromLatin1(number);
            listed.projectRef = QStringLiteral("1001");
            listed.rentedAt = kernel::clock().now();
            c->channel1->rentals()->add(listed);
        }
        fixture->platform().setFault("*", sim::Delay{120000});
        QTRY_VERIFY_WITH_TIMEOUT(!fixture->platform().requestsTo("/yh_gx/").empty(), 5000);

        ui::clearShownMessages();
        ui::queueAnswer(ui::MsgAnswer::Ok);
        QElapsedTimer closing;
        closing.start();
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 60000);
        // One give-back's time-outs for all three side by side, not one per number nor the platform's two
        // minutes.
        QVERIFY2(closing.elapsed() < 35000, qPrintable(QString::number(closing.elapsed())));
        QCOMPARE(fixture->targets(QStringLiteral("/yh_sf/")).size(), 3);
        const QList<ui::ShownMessage> shown = ui::shownMessages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("退出"));
        // Every number is still open in the journal, so the next login gives it back.
        QCOMPARE(journaltest::await(c->rentalJournal->openRentals(app::session().userName)).size(), 3);
    }

    // A give-back whose answer trickles in a few bytes at a time never stalls long enough for the receive
    // time-out; the request's own limit (the four time-outs added up) ends it, and closing with it.
    void closingEndsAtTheLimitOfATricklingGiveBack() {
        app::MainWindowController* c = client.open();
        receive::Rental listed;
        listed.number = QStringLiteral("13800000001");
        listed.projectRef = QStringLiteral("1001");
        listed.rentedAt = kernel::clock().now();
        c->channel1->rentals()->add(listed);
        net::setTimeoutDivisor(20);  // 15 s become 750 ms: the whole request ends after 3 s
        fixture->platform().setFault("/yh_sf/", sim::Trickle{50, 100, 1024 * 1024});
        ui::queueAnswer(ui::MsgAnswer::Ok);
        QElapsedTimer closing;
        closing.start();
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 30000);
        net::setTimeoutDivisor(1);
        QVERIFY2(closing.elapsed() < 15000, qPrintable(QString::number(closing.elapsed())));
        QCOMPARE(fixture->targets(QStringLiteral("/yh_sf/")).size(), 1);
        // No whole answer: the number stays open in the journal for the next login.
        QCOMPARE(journaltest::await(c->rentalJournal->openRentals(app::session().userName)).size(), 1);
    }

    // Closing has one deadline, whatever the platform does: with every give-back's answer dripping (each
    // would take the whole-request limit, a minute), the process ends within 35 s of the click. A few
    // go out side by side; what has not been given back by then stays open in the journal.
    void closingWhileEveryGiveBackTricklesEndsByItsDeadline() {
        app::MainWindowController* c = client.open();
        const int listedCount = renting::kClosingGiveBacksAtOnce + 2;
        for (int i = 0; i < listedCount; ++i) {
            receive::Rental listed;
            listed.number = QStringLiteral("1380000000%1").arg(i);
            listed.projectRef = QStringLiteral("1001");
            listed.rentedAt = kernel::clock().now();
            c->channel1->rentals()->add(listed);
        }
        fixture->platform().setFault("/yh_sf/", sim::Trickle{50, 100, 1024 * 1024});
        ui::queueAnswer(ui::MsgAnswer::Ok);
        QElapsedTimer closing;
        closing.start();
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 40000);
        const qint64 elapsed = closing.elapsed();
        QVERIFY2(elapsed < 35000, qPrintable(QString::number(elapsed)));
        // A few went out side by side; none came back whole.
        QCOMPARE(fixture->targets(QStringLiteral("/yh_sf/")).size(), renting::kClosingGiveBacksAtOnce);
        QCOMPARE(journaltest::await(c->rentalJournal->openRentals(app::session().userName)).size(), listedCount);
    }

    // A rent whose answer drips holds neither the give-backs nor the end: the listed number goes back,
    // the process ends within 35 s, and the rent's intent stays open in the journal, to be told at the
    // next login.
    void closingWhileARentTricklesEndsByItsDeadline() {
        app::MainWindowController* c = client.open();
        // The favourites are in and every start-up workflow has ended before the rent is asked for.
        QTRY_VERIFY_WITH_TIMEOUT(window->channel1->favourites->count() > 0, 10000);
        QVERIFY(testsupport::waitForWork());
        window->channel1->favourites->setCurrentIndex(0);
        fixture->platform().setFault("/yh_qh/", sim::Trickle{50, 100, 1024 * 1024});
        window->channel1->count->setText(QStringLiteral("1"));
        window->channel1->acquireButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(fixture->targets(QStringLiteral("/yh_qh/")).size(), 1, 10000);
        // A number listed meanwhile, which closing gives back while the rent still drips.
        receive::Rental listed;
        listed.number = QStringLiteral("13800000009");
        listed.projectRef = QStringLiteral("1001");
        listed.rentedAt = kernel::clock().now();
        c->channel1->rentals()->add(listed);
        ui::queueAnswer(ui::MsgAnswer::Ok);
        QElapsedTimer closing;
        closing.start();
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 40000);
        QVERIFY2(closing.elapsed() < 35000, qPrintable(QString::number(closing.elapsed())));
        QCOMPARE(fixture->targets(QStringLiteral("/yh_sf/")).size(), 1);
        QVERIFY(journaltest::await(c->rentalJournal->openRentals(app::session().userName)).isEmpty());
        // The rent that was still dripping stays open in the journal (pending), for the next login to tell.
        int unanswered = 0;
        for (const journal::StatisticsRow& row :
             journaltest::await(c->rentalJournal->statistics(app::session().userName, journal::StatisticsQuery{})))
            unanswered += row.unanswered;
        QCOMPARE(unanswered, 1);
    }
};

QTEST_MAIN(ClosingTest)
#include "closing_test.moc"
