#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <set>

#include "app/main_window_controller.h"
#include "app/process.h"
#include "client_session.h"
#include "renting_panels.h"
#include "journal/rental_journal.h"
#include "kernel/clock.h"
#include "receive/channel_search_controller.h"
#include "receive/channel1_controller.h"
#include "receive/channel23_controller.h"
#include "receive/channel23_wire.h"
#include "receive/rental_list.h"
#include "renting/rent_intent.h"
#include "renting/renting_notices.h"
#include "renting/renting_run.h"
#include "send/send_controller.h"
#include "receive/channel1_panel.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "app/main_window.h"
#include "journal_test_support.h"
#include "send/send_panel.h"

// The renting run of each of the four panels (channels 1 to 3 and the send panel), driven through the
// whole main window against the simulated platform: its button stops it, nothing re-enables a control
// during it, a lost rent answer ends it, and closing gives back every number it rented, once.
using testsupport::Panel;
using testsupport::PanelUnderTest;

class RentingRunsTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession client;
    app::MainWindowController* c = nullptr;

    sim::Platform& platform() { return client.fixture->platform(); }
    QStringList targets(const char* path) const { return client.fixture->targets(QString::fromLatin1(path)); }

    // Opens the window and chooses a project the panel can rent for.
    void prepare(Panel which, PanelUnderTest& p) { c = testsupport::preparePanel(client, which, p); }

    void startRun(const PanelUnderTest& p, int count) {
        p.count->setText(QString::number(count));
        QTest::mouseClick(p.rent, Qt::LeftButton);
    }

    // Opens the window and starts a run of 20 on the panel, each rent answered after 150 ms.
    void startSlowRun(Panel which, PanelUnderTest& p) {
        prepare(which, p);
        if (QTest::currentTestFailed()) return;
        platform().setFault(p.rentPath, sim::Delay{150});
        startRun(p, 20);
    }

    // The phones of every give-back request the platform received, in order.
    QStringList givenBackPhones() const {
        QStringList phones;
        for (const char* path : {"/yh_sf/", "/yh_zssf/"})
            for (const QString& t : targets(path)) phones << t.section(QStringLiteral("phone="), 1);
        return phones;
    }
    int rentsAnswered(const char* path) { return static_cast<int>(platform().requestsTo(path).size()); }

    static void addPanelRows() {
        QTest::addColumn<Panel>("which");
        QTest::newRow("channel 1") << Panel::One;
        QTest::newRow("channel 2") << Panel::Two;
        QTest::newRow("channel 3") << Panel::Three;
        QTest::newRow("send panel") << Panel::Send;
    }

private Q_SLOTS:
    void init() { QVERIFY(client.start()); }
    void cleanup() {
        client.stop();
        app::setTerminateHook({});
    }

    // While a run goes on its button reads "停止取号"; a reload or search of the panel's projects that
    // ends meanwhile re-enables none of the held controls, a click stops the run after the rent in
    // flight, and no second run ever starts.
    void theRentButtonStopsTheRunAndNothingReEnablesDuringIt_data() { addPanelRows(); }
    void theRentButtonStopsTheRunAndNothingReEnablesDuringIt() {
        QFETCH(Panel, which);
        PanelUnderTest p;
        startSlowRun(which, p);
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY_WITH_TIMEOUT(rentsAnswered(p.rentPath) >= 2, 10000);
        QCOMPARE(p.rent->text(), renting::kStopRentingCaption);

        const int reloadsBefore = static_cast<int>(platform().requests().size());
        QTest::mouseClick(p.reload, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(static_cast<int>(platform().requests().size()) > reloadsBefore + 1, 5000);
        // The reload's end shows no sign of its own while the run holds the controls: 400 ms is ample
        // for a loopback answer and its fill (reason for this fixed wait).
        QTest::qWait(400);
        QTRY_VERIFY(p.rent->isEnabled());
        for (QWidget* held : p.held) QVERIFY2(!held->isEnabled(), qPrintable(held->objectName()));
        QCOMPARE(p.rent->text(), renting::kStopRentingCaption);

        QTest::mouseClick(p.rent, Qt::LeftButton);  // stop
        QTRY_COMPARE_WITH_TIMEOUT(p.rent->text(), p.caption, 5000);
        const int rents = rentsAnswered(p.rentPath);
        // The run has ended; a second one would be a workflow of its own, waited for here.
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(rentsAnswered(p.rentPath), rents);  // nothing after the stop
        QVERIFY(rents < 20);
        for (QWidget* held : p.held) QVERIFY2(held->isEnabled(), qPrintable(held->objectName()));
        // Every number the run rented is listed: the platform holds exactly those.
        QCOMPARE(static_cast<int>(platform().rentals().size()), rents);
    }

    // A rent whose answer is cut may still have rented a number: the run ends there and says so.
    void aLostRentAnswerEndsTheRunAndTellsTheUser_data() { addPanelRows(); }
    void aLostRentAnswerEndsTheRunAndTellsTheUser() {
        QFETCH(Panel, which);
        PanelUnderTest p;
        prepare(which, p);
        if (QTest::currentTestFailed()) return;
        ui::clearShownMessages();
        platform().setFault(p.rentPath, sim::CutBody{}, 1);
        startRun(p, 3);
        QTRY_COMPARE_WITH_TIMEOUT(ui::shownMessages().size(), 1, 20000);
        QVERIFY2(ui::shownMessages()[0].text.contains(QStringLiteral("未收到平台应答")),
                 qPrintable(ui::shownMessages()[0].text));
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::Warning);
        QTRY_COMPARE(p.rent->text(), p.caption);
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(rentsAnswered(p.rentPath), 1);

        // The request is in the journal as one without an answer, counted, and not told again at the
        // next login: the user has just been told.
        QVERIFY(journaltest::written(*c->rentalJournal));
        const auto rows = journaltest::await(c->rentalJournal->statistics(
            QStringLiteral("demo01"), journal::StatisticsQuery::day(kernel::clock().now().date())));
        const int panel = testsupport::panelNumber(which);
        int unanswered = 0;
        for (const journal::StatisticsRow& r : rows)
            if (r.channel == panel) unanswered += r.unanswered;
        QCOMPARE(unanswered, 1);
        QVERIFY(journaltest::await(c->rentalJournal->takeUntoldUnanswered(QStringLiteral("demo01"))).isEmpty());
    }

    // Multiple receive: the poller gives a number back after its SMS and rents it again onto the same
    // row. A release-all whose give-back was sent before that and answered after it leaves the row, now
    // holding a fresh rental (here of the same number), listed. The send panel rents no number again.
    void aGiveBackRacingARentAgainKeepsTheNewRental_data() {
        QTest::addColumn<Panel>("which");
        QTest::newRow("channel 1") << Panel::One;
        QTest::newRow("channel 2") << Panel::Two;
        QTest::newRow("channel 3") << Panel::Three;
    }
    void aGiveBackRacingARentAgainKeepsTheNewRental() {
        QFETCH(Panel, which);
        PanelUnderTest p;
        prepare(which, p);
        if (QTest::currentTestFailed()) return;
        app::MainWindow* w = client.window;
        receive::RentalList* list = which == Panel::One   ? c->channel1->rentals()
                                    : which == Panel::Two ? c->channel2->rentals()
                                                          : c->channel3->rentals();
        QCheckBox* multiple = which == Panel::One   ? w->channel1->multipleReceive
                              : which == Panel::Two ? w->channel2->multipleReceive
                                                    : w->channel3->multipleReceive;
        const std::string giveBackPath =
            which == Panel::One
                ? "/yh_sf/"
                : receive::wireOf(which == Panel::Two ? receive::Channel23::Two : receive::Channel23::Three)
                      .releasePath.toStdString();
        platform().setSmsDelayMs(-1);
        multiple->setChecked(true);
        startRun(p, 1);
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 1, 10000);
        QTRY_COMPARE(p.rent->text(), p.caption);
        const QString number = list->at(0).number;

        // The poller's give-back is answered after a second; the user's release-all, sent meanwhile,
        // after four, when the number has been rented again.
        const auto giveBacks = [&] { return platform().requestsTo(giveBackPath).size(); };
        const size_t before = giveBacks();
        platform().setFault(giveBackPath, sim::Delay{1000}, 1);
        QVERIFY(platform().deliverSmsNow(number.toStdString()));
        QTRY_VERIFY_WITH_TIMEOUT(giveBacks() > before, 10000);
        platform().setFault(giveBackPath, sim::Delay{4000}, 1);
        QTest::mouseClick(p.held[1], Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(giveBacks() > before + 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(list->count() ? list->at(0).renewals : -1, 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(p.held[1]->isEnabled(), 10000);  // the release-all has ended

        QCOMPARE(list->count(), 1);
        QCOMPARE(list->at(0).number, number);
        QStringList held;
        for (const sim::Rental& r : platform().rentals()) held << QString::fromStdString(r.phone);
        QCOMPARE(held, QStringList{number});
    }

    // Closing during a run of 20: the run ends after its rent in flight, no rent goes out once the
    // give-backs have begun, and every number the platform handed out goes back exactly once.
    void closingDuringARunGivesEveryNumberBackOnce_data() { addPanelRows(); }
    void closingDuringARunGivesEveryNumberBackOnce() {
        QFETCH(Panel, which);
        PanelUnderTest p;
        startSlowRun(which, p);
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY_WITH_TIMEOUT(rentsAnswered(p.rentPath) >= 3, 10000);
        ui::queueAnswer(ui::MsgAnswer::Ok);
        client.window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 30000);

        QVERIFY(platform().rentals().empty());
        const QStringList phones = givenBackPhones();
        QCOMPARE(static_cast<int>(std::set<QString>(phones.begin(), phones.end()).size()), phones.size());
        QCOMPARE(phones.size(), rentsAnswered(p.rentPath));
        QVERIFY(rentsAnswered(p.rentPath) < 20);
        const std::vector<sim::RecordedRequest> all = platform().requests();
        const auto firstGiveBack = std::find_if(all.begin(), all.end(), [](const sim::RecordedRequest& r) {
            return r.path == "/yh_sf/" || r.path == "/yh_zssf/";
        });
        QVERIFY(firstGiveBack != all.end());
        for (const auto& r : platform().requestsTo(p.rentPath)) QVERIFY(r.time < firstGiveBack->time);
    }
};

QTEST_MAIN(RentingRunsTest)
#include "renting_runs_test.moc"
