// lanquectl against the running client on the simulated platform: a script's numbers are rented by the
// channel-1 renting run, listed, journaled and guarded as a click's are, and given back after a time-out,
// an interrupt, or at closing when the script was killed.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "app/main_window_controller.h"
#include "app/session.h"
#include "renting/session.h"
#include "client_session.h"
#include "journal/rental_journal.h"
#include "journal_test_support.h"
#include "receive/channel_search_controller.h"
#include "receive/channel1_controller.h"
#include "receive/channel23_controller.h"
#include "receive/channel23_wire.h"
#include "receive/channel2_panel.h"
#include "receive/rental_list.h"
#include "renting/spending_guard.h"
#include "scripting/scripting_texts.h"
#include "lanquectl_runs.h"
#include "scripting/scripting_service.h"
#include "session_bus.h"
#include "receive/channel1_panel.h"
#include "app/main_window.h"
#include "window_exchange.h"

using ctltest::Run;

class ClientScriptingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PrivateSessionBus> bus;
    QTemporaryDir home;
    testsupport::ClientSession client;
    app::MainWindowController* c = nullptr;

    sim::Platform& platform() { return client.fixture->platform(); }
    int requests(const char* path) { return static_cast<int>(platform().requestsTo(path).size()); }
    receive::RentalList* channel1() { return c->channel1->rentals(); }

    std::unique_ptr<QProcess> start(const QStringList& arguments) { return ctltest::start(*bus, home.path(), arguments); }
    static Run finish(QProcess& p) { return ctltest::finish(p); }
    Run run(const QStringList& arguments) { return ctltest::run(*bus, home.path(), arguments); }
    void switchOn() {
        QAction* item = client.window->menus.settings.automation;
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        item->trigger();
        QVERIFY(item->isChecked());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home.isValid());
        bus = std::make_unique<testsupport::PrivateSessionBus>();
        QVERIFY(bus->started());
    }
    void init() {
        QVERIFY(client.start(true, 300));
        c = client.open();
        QTRY_VERIFY(client.window->channel1->favourites->currentText().startsWith(QStringLiteral("[1")));
        QVERIFY(testsupport::waitForService(*bus, scripting::kServiceName));
        platform().clearRequests();
    }
    void cleanup() { client.stop(); }

    void twoNumbersAreRentedListedJournaledAndTheirCodesPrinted() {
        switchOn();
        // Everything the bus carries as signals meanwhile, as dbus-monitor shows it.
        testsupport::SignalMonitor monitor(*bus);
        QVERIFY(monitor.started());
        const Run r = run({QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001"),
                           QStringLiteral("--count"), QStringLiteral("2")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
        QVERIFY(monitor.caughtUp());
        const QString signalled = monitor.shown();
        QVERIFY2(signalled.contains(QStringLiteral("RentalAdded")), qPrintable(signalled));
        QCOMPARE(r.lines.size(), 2);
        QCOMPARE(requests("/yh_qh/"), 2);
        // Both are the channel-1 list's, recorded in the journal, with the codes the list shows.
        QCOMPARE(channel1()->count(), 2);
        QStringList listed;
        for (const receive::Rental& row : channel1()->records()) {
            listed << row.number + QLatin1Char('\t') + row.code;
            QVERIFY(!row.journalKey.isEmpty());
            // No signal carried the code or the SMS.
            QVERIFY(!row.code.isEmpty());
            QVERIFY2(!signalled.contains(row.code) && !signalled.contains(row.sms.left(8)), qPrintable(signalled));
        }
        QCOMPARE(QSet<QString>(r.lines.begin(), r.lines.end()), QSet<QString>(listed.begin(), listed.end()));
        QStringList journaled;
        for (const journal::JournalEntry& e : journaltest::await(c->rentalJournal->openRentals(QStringLiteral("demo01"))))
            if (e.channel == 1 && e.project == QStringLiteral("1001")) journaled << e.number;
        for (const receive::Rental& row : channel1()->records()) QVERIFY(journaled.contains(row.number));
        // Nobody was asked anything; the status bar says what scripts rented.
        QVERIFY2(testsupport::shownTexts().isEmpty(), qPrintable(testsupport::shownTexts().join(QLatin1Char('|'))));
        QCOMPARE(client.window->automationStatus->text(), QStringLiteral("自动化：本次 2 个"));
        QVERIFY(client.window->automationStatus->isVisible() || !client.window->isVisible());
        // The switch is the account's: kept in its settings.
        QVERIFY(scripting::readScriptingEnabled(*c->settings, QStringLiteral("demo01")));
    }

    void theRunningClientIntrospectsItsInterface() {
        switchOn();
        QProcess gdbus;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus->address());
        gdbus.setProcessEnvironment(env);
        gdbus.start(QStringLiteral("gdbus"), {QStringLiteral("introspect"), QStringLiteral("--session"), QStringLiteral("--dest"),
                                              scripting::kServiceName, QStringLiteral("--object-path"), scripting::kRootPath});
        QSignalSpy ended(&gdbus, &QProcess::finished);
        QVERIFY(ended.wait(10000));
        const QString shown = QString::fromUtf8(gdbus.readAllStandardOutput());
        QCOMPARE(gdbus.exitCode(), 0);
        for (const QString& part : {QStringLiteral("interface org.lanque.Client1.Renting"), QStringLiteral("Rent(in  s project"),
                                    QStringLiteral("out ao rentals"), QStringLiteral("List("), QStringLiteral("Balance("),
                                    QStringLiteral("signals:"), QStringLiteral("RentalAdded(o rental)")})
            QVERIFY2(shown.contains(part), qPrintable(shown));
    }

    void channel2RentsTheProjectChosenInItsPanel() {
        switchOn();
        receive::Channel23Panel* panel = client.window->channel2;
        panel->searchBox->setText(QStringLiteral("游戏"));
        c->channelSearch->channel2Search();
        QVERIFY(testsupport::waitForWork());
        const receive::RentTarget chosen = receive::channel2Target(panel->projects->currentText());
        QVERIFY2(chosen.ok, qPrintable(panel->projects->currentText()));
        platform().clearRequests();
        // Another project than the panel's is refused: the panel rents what it found.
        Run r = run({QStringLiteral("rent"), QStringLiteral("--channel"), QStringLiteral("2"), QStringLiteral("--project"),
                     QStringLiteral("99999")});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.errors.contains(QStringLiteral("通道2")), qPrintable(r.errors));
        r = run({QStringLiteral("rent"), QStringLiteral("--channel"), QStringLiteral("2"), QStringLiteral("--project"),
                 chosen.id, QStringLiteral("--format"), QStringLiteral("json")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
        QCOMPARE(r.lines.size(), 1);
        QCOMPARE(c->channel2->rentals()->count(), 1);
        QVERIFY(r.lines[0].contains(c->channel2->rentals()->at(0).number));
        QCOMPARE(channel1()->count(), 0);
    }

    void offByDefaultEveryCallSaysWhereToSwitchItOn() {
        const Run r = run({QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001")});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.errors.contains(QStringLiteral("本机自动化接口(G)")), qPrintable(r.errors));
        QCOMPARE(requests("/yh_qh/"), 0);
        QCOMPARE(run({QStringLiteral("list")}).exitCode, 2);
    }

    void theDayLimitRefusesWithTheGuardsMessageAndRentsNothing() {
        switchOn();
        const std::shared_ptr<renting::SpendingGuard> guard = c->rentingSession->guards()->guard();
        guard->setLimits({3, 0, 0});
        guard->seed(kernel::clock().now().date(), 3, 0);
        const Run r = run({QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001"),
                           QStringLiteral("--count"), QStringLiteral("2")});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.errors.contains(QStringLiteral("已达到消费保护：今日已取号3个（上限3）。")), qPrintable(r.errors));
        QCOMPARE(requests("/yh_qh/"), 0);
        QCOMPARE(channel1()->count(), 0);
        // The script hears it; no box waits for a person at the window.
        QVERIFY(testsupport::shownTexts().isEmpty());
    }

    void theRefusalOfThePlatformIsTheScriptsToRead() {
        switchOn();
        QVERIFY(platform().setBalance("demo01", 0));
        const Run r = run({QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001")});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(!r.errors.trimmed().isEmpty() && !r.errors.contains(QStringLiteral("0|")), qPrintable(r.errors));
        QCOMPARE(channel1()->count(), 0);
        QVERIFY(testsupport::shownTexts().isEmpty());
    }

    void noSmsWithinTheTimeOutGivesTheNumberBackAndExits1() {
        switchOn();
        platform().setSmsDelayMs(-1);
        const Run r = run({QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001"),
                           QStringLiteral("--timeout"), QStringLiteral("2")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.lines.isEmpty());
        QCOMPARE(requests("/yh_sf/"), 1);
        QCOMPARE(channel1()->count(), 0);
    }

    void anInterruptWhileWaitingGivesTheNumberBack() {
        switchOn();
        platform().setSmsDelayMs(-1);
        std::unique_ptr<QProcess> p = start({QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001")});
        QVERIFY(p);
        QTRY_COMPARE_WITH_TIMEOUT(channel1()->count(), 1, 15000);
        // lanquectl waits for its code now: its call is pending with the client's service.
        const auto* service = QCoreApplication::instance()->findChild<scripting::ScriptingService*>();
        QVERIFY(service);
        QTRY_VERIFY_WITH_TIMEOUT(service->pendingCalls() >= 1, 15000);
        ::kill(static_cast<pid_t>(p->processId()), SIGINT);
        const Run r = finish(*p);
        QCOMPARE(r.exitCode, 130);
        QCOMPARE(requests("/yh_sf/"), 1);
        QCOMPARE(channel1()->count(), 0);
    }

    void aKilledScriptsNumberStaysListedPolledAndGoesBackAtClosing() {
        switchOn();
        platform().setSmsDelayMs(-1);
        std::unique_ptr<QProcess> p = start({QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001")});
        QVERIFY(p);
        QTRY_COMPARE_WITH_TIMEOUT(channel1()->count(), 1, 15000);
        ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
        p->waitForFinished();
        const QString number = channel1()->at(0).number;
        // Still polled: its SMS shows in the list.
        QVERIFY(platform().deliverSmsNow(number.toStdString(), "您的验证码是654321"));
        QTRY_COMPARE_WITH_TIMEOUT(channel1()->at(0).code, QStringLiteral("654321"), 15000);
        QCOMPARE(requests("/yh_sf/"), 0);
        // Closing gives it back with the others.
        c->endSession();
        QTRY_COMPARE_WITH_TIMEOUT(requests("/yh_sf/"), 1, 15000);
    }
};

QTEST_MAIN(ClientScriptingTest)
#include "client_scripting_test.moc"
