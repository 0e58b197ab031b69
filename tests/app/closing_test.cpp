#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include "app/main_window_controller.h"
#include "app/process.h"
#include "app/session.h"
#include "journal/rental_journal.h"
#include "net/transfer.h"
#include "client_session.h"
#include "kernel/clock.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "receive/channel1_controller.h"
#include "receive/rental_list.h"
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

    // A host that takes connections and never answers: each give-back ends at its time-outs, after two
    // unanswered ones the rest stay open in the journal for the next login, and no box waits for anyone.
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
        // Two give-backs' time-outs, not one per number nor the platform's two minutes.
        QVERIFY2(closing.elapsed() < 45000, qPrintable(QString::number(closing.elapsed())));
        QCOMPARE(fixture->targets(QStringLiteral("/yh_sf/")).size(), 2);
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
};

QTEST_MAIN(ClosingTest)
#include "closing_test.moc"
