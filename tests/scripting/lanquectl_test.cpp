// lanquectl against the interface over a stand-in renting backend: its output, its exit codes, the
// give-backs after a time-out and after SIGINT or SIGTERM.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "scripting/scripting_service.h"
#include "lanquectl_runs.h"
#include "session_bus.h"
#include "stand_in_backend.h"

using ctltest::Run;

class LanquectlTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PrivateSessionBus> bus;
    std::unique_ptr<scripting::ScriptingService> service;
    std::unique_ptr<StandInBackend> backend;
    QTemporaryDir home;

    std::unique_ptr<QProcess> start(const QStringList& arguments) { return ctltest::start(*bus, home.path(), arguments); }
    static Run finish(QProcess& p) { return ctltest::finish(p); }
    Run run(const QStringList& arguments) { return ctltest::run(*bus, home.path(), arguments); }
    // The codes of every listed number come once lanquectl waits for them.
    void codesComeWhenWaitedFor(int rentals) {
        auto* timer = new QTimer(backend.get());
        connect(timer, &QTimer::timeout, backend.get(), [this, timer, rentals] {
            // A Rent still under way is a pending call too: the codes come once the numbers are there.
            if (service->pendingCalls() < rentals || static_cast<int>(backend->rentals().size()) < rentals) return;
            timer->stop();
            for (const scripting::RentalView& v : backend->rentals())
                backend->arrive(v.ref, v.number.right(4), QStringLiteral("验证码") + v.number.right(4));
        });
        timer->start(20);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home.isValid());
        bus = std::make_unique<testsupport::PrivateSessionBus>();
        QVERIFY(bus->started());
    }
    void init() {
        service = std::make_unique<scripting::ScriptingService>(QDBusConnection::sessionBus());
        QVERIFY(service->start());
        backend = std::make_unique<StandInBackend>();
        service->setBackend(backend.get());
        service->setEnabled(true);
    }
    void cleanup() {
        service.reset();
        backend.reset();
    }

    void rentPrintsOneLinePerCodeAndExits0() {
        codesComeWhenWaitedFor(2);
        const Run r = run({QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001"),
                           QStringLiteral("--count"), QStringLiteral("2")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.lines.size(), 2);
        for (const QString& line : r.lines) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            QCOMPARE(fields.size(), 2);
            QVERIFY(fields[0].startsWith(QStringLiteral("1700000")));
            QCOMPARE(fields[1], fields[0].right(4));
        }
        QCOMPARE(backend->orders.size(), 1);
        QCOMPARE(backend->orders[0].count, 2);
        // Numbers whose code came stay with the client, which gives them back at closing.
        QVERIFY(backend->givenBack.isEmpty());
    }

    void jsonLinesCarryNumberCodeAndSms() {
        codesComeWhenWaitedFor(1);
        const Run r = run({QStringLiteral("rent"), QStringLiteral("--project=1001"), QStringLiteral("--channel"),
                           QStringLiteral("2"), QStringLiteral("--format"), QStringLiteral("json")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.lines.size(), 1);
        const QJsonObject o = QJsonDocument::fromJson(r.lines[0].toUtf8()).object();
        QVERIFY(o.value(QStringLiteral("number")).toString().startsWith(QStringLiteral("1700000")));
        QCOMPARE(o.value(QStringLiteral("sms")).toString(), QStringLiteral("验证码") + o.value(QStringLiteral("code")).toString());
        QCOMPARE(backend->orders[0].channel, 2);
    }

    void aCodeThatDoesNotComeInTimeGivesTheNumberBackAndExits1() {
        const Run r = run({QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001"),
                           QStringLiteral("--timeout"), QStringLiteral("1")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.lines.isEmpty());
        QVERIFY2(r.errors.contains(QStringLiteral("未收到验证码")), qPrintable(r.errors));
        QCOMPARE(backend->givenBack.size(), 1);
        QCOMPARE(backend->givenBack[0].second, false);
        QVERIFY(backend->rentals().isEmpty());
    }

    void refusalsExit2WithTheClientsMessage_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message");
        QTest::newRow("guard") << int(scripting::ScriptError::Guard) << "已达到消费保护：今日已取号5个（上限5）。";
        QTest::newRow("platform") << int(scripting::ScriptError::Refused) << "余额不足";
        QTest::newRow("busy") << int(scripting::ScriptError::Busy) << "通道1正在取号";
    }
    void refusalsExit2WithTheClientsMessage() {
        QFETCH(int, error);
        QFETCH(QString, message);
        backend->failWith = static_cast<scripting::ScriptError>(error);
        backend->failText = message;
        const Run r = run({QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001")});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.lines.isEmpty());
        QVERIFY2(r.errors.contains(message), qPrintable(r.errors));
    }

    void aRunThatEndsEarlyPrintsWhatCameAndExits2() {
        backend->failWith = scripting::ScriptError::Refused;
        backend->failText = QStringLiteral("余额不足");
        backend->shortBy = 1;
        codesComeWhenWaitedFor(1);
        const Run r = run({QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001"),
                           QStringLiteral("--count"), QStringLiteral("2")});
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.lines.size(), 1);
        QVERIFY2(r.errors.contains(QStringLiteral("只取到 1 个号码")), qPrintable(r.errors));
    }

    void switchedOffExits2NamingTheMenuItem() {
        service->setEnabled(false);
        const Run r = run({QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001")});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.errors.contains(QStringLiteral("本机自动化接口(G)")), qPrintable(r.errors));
        QVERIFY(backend->orders.isEmpty());
    }

    void noClientOrNobodyLoggedInExits3() {
        service->setBackend(nullptr);
        Run r = run({QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001")});
        QCOMPARE(r.exitCode, 3);
        QVERIFY2(r.errors.contains(QStringLiteral("登录")), qPrintable(r.errors));
        service.reset();
        QVERIFY(testsupport::waitForService(*bus, scripting::kServiceName, false));
        for (const QStringList& command : {QStringList{QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001")},
                                           QStringList{QStringLiteral("list")}, QStringList{QStringLiteral("balance")}}) {
            r = run(command);
            QCOMPARE(r.exitCode, 3);
            QVERIFY2(r.errors.contains(QStringLiteral("未运行")), qPrintable(r.errors));
        }
    }

    void anInterruptGivesBackTheNumbersStillWaiting_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("duringRent");
        QTest::newRow("SIGINT while waiting") << SIGINT << false;
        QTest::newRow("SIGTERM while waiting") << SIGTERM << false;
        QTest::newRow("SIGINT while the client rents") << SIGINT << true;
    }
    void anInterruptGivesBackTheNumbersStillWaiting() {
        QFETCH(int, signal);
        QFETCH(bool, duringRent);
        backend->rentDelayMs = duringRent ? 1500 : 0;
        std::unique_ptr<QProcess> p = start({QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001"),
                                             QStringLiteral("--count"), QStringLiteral("2")});
        QVERIFY(p);
        if (duringRent) {
            QTRY_COMPARE(backend->orders.size(), 1);
        } else {
            QTRY_COMPARE(service->pendingCalls(), 2);
            // One code came before the interrupt: that number is the script's, and stays.
            backend->arrive(backend->rentals()[0].ref, QStringLiteral("5555"), QStringLiteral("码5555"));
            QTRY_COMPARE(service->pendingCalls(), 1);
            // Printed: lanquectl knows of it before the interrupt.
            QTRY_VERIFY(p->bytesAvailable() > 0);
        }
        ::kill(static_cast<pid_t>(p->processId()), signal);
        const Run r = finish(*p);
        QCOMPARE(r.exitCode, 130);
        QCOMPARE(backend->givenBack.size(), duringRent ? 2 : 1);
        QCOMPARE(backend->rentals().size(), duringRent ? 0 : 1);
        if (!duringRent) QCOMPARE(r.lines.size(), 1);
    }

    void listReleaseBlacklistAndBalance() {
        backend->list(QStringLiteral("13800000001"));
        const scripting::RentalRef second = backend->list(QStringLiteral("13800000002"), QStringLiteral("2002"), 2);
        backend->arrive(second, QStringLiteral("7777"), QStringLiteral("码7777"));
        Run r = run({QStringLiteral("list")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.lines, QStringList({QStringLiteral("13800000001\twaiting\t1001\t1"),
                                       QStringLiteral("13800000002\tcode\t2002\t2")}));
        // A code is never printed by list: it goes only to the caller that waited for it.
        QVERIFY(!r.lines.join(QString()).contains(QStringLiteral("7777")));
        r = run({QStringLiteral("release"), QStringLiteral("13800000001")});
        QCOMPARE(r.exitCode, 0);
        r = run({QStringLiteral("blacklist"), QStringLiteral("13800000002")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(backend->givenBack.size(), 2);
        QCOMPARE(backend->givenBack[0].second, false);
        QCOMPARE(backend->givenBack[1].second, true);
        r = run({QStringLiteral("release"), QStringLiteral("13800000001")});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.errors.contains(QStringLiteral("不在客户端的列表中")), qPrintable(r.errors));
        r = run({QStringLiteral("balance")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.lines, QStringList{QStringLiteral("12.50")});
    }

    void aWrongCommandLineExits64_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("unknown command") << QStringList{QStringLiteral("rnet")};
        QTest::newRow("rent without project") << QStringList{QStringLiteral("rent")};
        QTest::newRow("count 0") << QStringList{QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001"), QStringLiteral("--count"), QStringLiteral("0")};
        QTest::newRow("channel 4") << QStringList{QStringLiteral("rent"), QStringLiteral("--project"), QStringLiteral("1001"), QStringLiteral("--channel"), QStringLiteral("4")};
        QTest::newRow("format xml") << QStringList{QStringLiteral("list"), QStringLiteral("--format"), QStringLiteral("xml")};
        QTest::newRow("release without number") << QStringList{QStringLiteral("release")};
    }
    void aWrongCommandLineExits64() {
        QFETCH(QStringList, arguments);
        const Run r = run(arguments);
        QCOMPARE(r.exitCode, 64);
        QVERIFY(r.errors.contains(QStringLiteral("用法")));
        QVERIFY(backend->orders.isEmpty());
    }
};

QTEST_GUILESS_MAIN(LanquectlTest)
#include "lanquectl_test.moc"
