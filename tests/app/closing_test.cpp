#include <QTimer>
#include <QtTest>

#include "app/main_window_controller.h"
#include "app/process.h"
#include "app/session.h"
#include "client_session.h"
#include "kernel/clock.h"
#include "kernel/workers.h"
#include "platform_fixture.h"
#include "receive/channel1_controller.h"
#include "receive/rental_list.h"
#include "test_clock.h"
#include "ui/main_window.h"
#include "ui/message_box.h"

using testsupport::PlatformFixture;

// Closing against a platform that holds every answer: the window goes at once, the background loops end
// without waiting for their hanging requests, and the numbers are still given back, each once.
class ClosingTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession client;
    std::unique_ptr<testsupport::PlatformFixture>& fixture = client.fixture;
    QPointer<ui::MainWindow>& window = client.window;

private Q_SLOTS:
    void init() { QVERIFY(client.start()); }
    void cleanup() {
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

        QVERIFY(app::terminateRequested());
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
};

QTEST_MAIN(ClosingTest)
#include "closing_test.moc"
