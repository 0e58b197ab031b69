// The session-bus interface against a stand-in renting backend: the replies of Rent and WaitForCode, the
// errors, the switch, a caller that leaves, and that no signal carries a code.
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include "bus_calls.h"
#include "scripting/scripting_service.h"
#include "scripting/scripting_texts.h"
#include "session_bus.h"
#include "stand_in_backend.h"

using scripting::kRentalInterface;
using scripting::ScriptError;

class ScriptingServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PrivateSessionBus> bus;
    std::unique_ptr<scripting::ScriptingService> service;
    std::unique_ptr<StandInBackend> backend;
    QDBusConnection script{QString()};

    void serve(bool enabled = true) {
        backend = std::make_unique<StandInBackend>();
        service->setBackend(backend.get());
        service->setEnabled(enabled);
    }
    QString waitForCode(const QString& path, uint seconds, QDBusPendingCall* pending = nullptr) {
        Q_UNUSED(pending);
        const QDBusMessage reply = bustest::call(script, path, kRentalInterface, QStringLiteral("WaitForCode"), {seconds});
        return reply.type() == QDBusMessage::ErrorMessage ? reply.errorName()
                                                          : reply.arguments().value(0).toString() + QLatin1Char('|') +
                                                                reply.arguments().value(1).toString();
    }

private Q_SLOTS:
    void initTestCase() {
        bus = std::make_unique<testsupport::PrivateSessionBus>();
        QVERIFY(bus->started());
        script = bus->connect(QStringLiteral("script"));
        QVERIFY(script.isConnected());
    }
    void init() {
        service = std::make_unique<scripting::ScriptingService>(QDBusConnection::sessionBus());
        QVERIFY(service->start());
    }
    void cleanup() {
        service.reset();
        backend.reset();
    }

    void ownsTheNameOnceAndASecondClientGoesWithout() {
        QVERIFY(script.interface()->isServiceRegistered(scripting::kServiceName).value());
        scripting::ScriptingService second(bus->connect(QStringLiteral("second-client")));
        QVERIFY(!second.start());
        QDBusConnection::disconnectFromBus(QStringLiteral("second-client"));
    }

    void rentRepliesWithTheListedRentalsOnceTheRunHasEnded() {
        serve();
        backend->rentDelayMs = 300;
        QElapsedTimer took;
        took.start();
        const QDBusMessage reply = bustest::rent(script, QStringLiteral("1001"), 2,
                                                 {{QStringLiteral("channel"), 1u}, {QStringLiteral("operator"), QStringLiteral("移动")}});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QVERIFY(took.elapsed() >= 250);
        const QStringList paths = bustest::pathsOf(reply);
        QCOMPARE(paths.size(), 2);
        QCOMPARE(backend->orders.size(), 1);
        QCOMPARE(backend->orders[0].project, QStringLiteral("1001"));
        QCOMPARE(backend->orders[0].count, 2);
        QCOMPARE(backend->orders[0].operatorName, QStringLiteral("移动"));
        for (const QString& path : paths) {
            QVERIFY(path.startsWith(scripting::kRentalPathPrefix));
            QVERIFY(bustest::property(script, path, QStringLiteral("Number")).toString().startsWith(QStringLiteral("1700000")));
            QCOMPARE(bustest::property(script, path, QStringLiteral("State")).toUInt(), 0u);
            QCOMPARE(bustest::property(script, path, QStringLiteral("Project")).toString(), QStringLiteral("1001"));
            QCOMPARE(bustest::property(script, path, QStringLiteral("Channel")).toUInt(), 1u);
        }
        // List shows every listed number, the panel's own as well.
        backend->list(QStringLiteral("13800000000"));
        const QDBusMessage listed = bustest::call(script, scripting::kRootPath, scripting::kRentingInterface, QStringLiteral("List"));
        QCOMPARE(bustest::pathsOf(listed).size(), 3);
        QCOMPARE(service->rentedByScripts(), 2);
        const QDBusMessage balance = bustest::call(script, scripting::kRootPath, scripting::kRentingInterface, QStringLiteral("Balance"));
        QCOMPARE(balance.arguments().value(0).toString(), QStringLiteral("12.50"));
    }

    void everyRefusalIsAnErrorWithItsMessage_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("project");
        QTest::addColumn<uint>("count");
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("message");
        const QVariantMap none;
        QTest::newRow("off") << "off" << "1001" << 1u << none << "Disabled" << "本机自动化接口(G)";
        QTest::newRow("nobody logged in") << "no backend" << "1001" << 1u << none << "NotLoggedIn" << "登录";
        QTest::newRow("count 0") << "" << "1001" << 0u << none << "BadArgument" << "取号数量";
        QTest::newRow("count 101") << "" << "1001" << 101u << none << "BadArgument" << "取号数量";
        QTest::newRow("channel 4") << "" << "1001" << 1u << QVariantMap{{"channel", 4u}} << "BadArgument" << "通道";
        QTest::newRow("channel as text") << "" << "1001" << 1u << QVariantMap{{"channel", "2"}} << "BadArgument" << "channel";
        QTest::newRow("misspelt option") << "" << "1001" << 1u << QVariantMap{{"regoin", "广东"}} << "BadArgument" << "regoin";
        QTest::newRow("project with a separator") << "" << "1001&x=1" << 1u << none << "BadArgument" << "不能发送";
        QTest::newRow("channel 1 project below 1000") << "" << "999" << 1u << none << "BadArgument" << "1000";
        QTest::newRow("guard") << "guard" << "1001" << 1u << none << "Guard" << "已达到消费保护";
        QTest::newRow("platform refusal") << "refused" << "1001" << 1u << none << "Refused" << "余额不足";
        QTest::newRow("no answer") << "no answer" << "1001" << 1u << none << "NoAnswer" << "未收到平台应答";
    }
    void everyRefusalIsAnErrorWithItsMessage() {
        QFETCH(QString, setup);
        QFETCH(QString, project);
        QFETCH(uint, count);
        QFETCH(QVariantMap, options);
        QFETCH(QString, error);
        QFETCH(QString, message);
        if (setup != QStringLiteral("no backend")) serve(setup != QStringLiteral("off"));
        if (setup == QStringLiteral("guard")) {
            backend->failWith = ScriptError::Guard;
            backend->failText = QStringLiteral("已达到消费保护：今日已取号5个（上限5）。");
        } else if (setup == QStringLiteral("refused")) {
            backend->failWith = ScriptError::Refused;
            backend->failText = QStringLiteral("余额不足");
        } else if (setup == QStringLiteral("no answer")) {
            backend->failWith = ScriptError::NoAnswer;
            backend->failText = QStringLiteral("取号请求未收到平台应答");
        }
        const QDBusMessage reply = bustest::rent(script, project, count, options);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), QStringLiteral("org.lanque.Client1.Error.") + error);
        QVERIFY2(reply.errorMessage().contains(message), qPrintable(reply.errorMessage()));
        // Nothing reaches the renting side for a call turned away before it.
        if (backend && !backend->failWith) QVERIFY(backend->orders.isEmpty());
        QCOMPARE(service->rentedByScripts(), 0);
    }

    void aRunThatEndsEarlyAnswersWithTheNumbersItListed() {
        serve();
        backend->failWith = ScriptError::Refused;
        backend->failText = QStringLiteral("余额不足");
        backend->shortBy = 2;
        const QDBusMessage reply = bustest::rent(script, QStringLiteral("1001"), 3);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(bustest::pathsOf(reply).size(), 1);
    }

    void waitForCodeRepliesWhenTheCodeComesOrTimesOut() {
        serve();
        const QStringList paths = bustest::pathsOf(bustest::rent(script, QStringLiteral("1001"), 3));
        QCOMPARE(paths.size(), 3);
        const QList<scripting::RentalView> rows = backend->rentals();
        // Delayed until the code comes.
        QTimer::singleShot(300, backend.get(), [&] { backend->arrive(rows[0].ref, QStringLiteral("246810"), QStringLiteral("验证码246810")); });
        QElapsedTimer took;
        took.start();
        QCOMPARE(waitForCode(paths[0], 30), QStringLiteral("246810|验证码246810"));
        QVERIFY(took.elapsed() >= 250);
        // A code already come is answered at once.
        QCOMPARE(waitForCode(paths[0], 30), QStringLiteral("246810|验证码246810"));
        // None within the seconds asked for.
        took.restart();
        QCOMPARE(waitForCode(paths[1], 1), QStringLiteral("org.lanque.Client1.Error.TimedOut"));
        QVERIFY(took.elapsed() >= 900);
        // Given back while waited for: no code can come.
        QTimer::singleShot(200, backend.get(), [&] { backend->end(rows[2].ref); });
        QCOMPARE(waitForCode(paths[2], 30), QStringLiteral("org.lanque.Client1.Error.GivenBack"));
        QCOMPARE(bustest::property(script, paths[2], QStringLiteral("State")).toUInt(), 2u);
        QCOMPARE(service->pendingCalls(), 0);
    }

    void aCallerThatLeavesMidWaitLosesItsReplyAndTheNumberStaysListed() {
        serve();
        const QStringList paths = bustest::pathsOf(bustest::rent(script, QStringLiteral("1001"), 1));
        QCOMPARE(paths.size(), 1);
        {
            QDBusConnection leaving = bus->connect(QStringLiteral("leaving-script"));
            leaving.asyncCall(bustest::callOf(paths[0], kRentalInterface, QStringLiteral("WaitForCode"), {600u}), 600000);
            QTRY_COMPARE(service->pendingCalls(), 1);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("leaving-script"));
        QTRY_COMPARE(service->pendingCalls(), 0);
        // The number is not given back on the caller's behalf: it is listed like any other.
        QVERIFY(backend->givenBack.isEmpty());
        QCOMPARE(bustest::pathsOf(bustest::call(script, scripting::kRootPath, scripting::kRentingInterface, QStringLiteral("List"))),
                 paths);
        // A code that comes later goes to nobody, and the next caller still gets it.
        backend->arrive(backend->rentals()[0].ref, QStringLiteral("1357"), QStringLiteral("码1357"));
        QCOMPARE(waitForCode(paths[0], 5), QStringLiteral("1357|码1357"));
    }

    void releaseAndBlacklistGoThroughTheBackendAndShowInTheState() {
        serve();
        const QStringList paths = bustest::pathsOf(bustest::rent(script, QStringLiteral("1001"), 3));
        QCOMPARE(bustest::call(script, paths[0], kRentalInterface, QStringLiteral("Release")).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(bustest::call(script, paths[1], kRentalInterface, QStringLiteral("Blacklist")).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(backend->givenBack.size(), 2);
        QCOMPARE(backend->givenBack[0].second, false);
        QCOMPARE(backend->givenBack[1].second, true);
        QTRY_COMPARE(bustest::property(script, paths[0], QStringLiteral("State")).toUInt(), 2u);
        QTRY_COMPARE(bustest::property(script, paths[1], QStringLiteral("State")).toUInt(), 3u);
        // A give-back without an answer keeps the number listed, as "释放失败".
        backend->giveBacksAnswer = false;
        QCOMPARE(bustest::call(script, paths[2], kRentalInterface, QStringLiteral("Release")).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(bustest::property(script, paths[2], QStringLiteral("State")).toUInt(), 4u);
        // Given back already: nothing more to send.
        const QDBusMessage again = bustest::call(script, paths[0], kRentalInterface, QStringLiteral("Release"));
        QCOMPARE(again.errorName(), QStringLiteral("org.lanque.Client1.Error.GivenBack"));
        QCOMPARE(backend->givenBack.size(), 3);
    }

    void switchingOffAnswersTheWaitsAndWithdrawsTheNumbers() {
        serve();
        const QStringList paths = bustest::pathsOf(bustest::rent(script, QStringLiteral("1001"), 1));
        QDBusPendingCall waiting =
            script.asyncCall(bustest::callOf(paths[0], kRentalInterface, QStringLiteral("WaitForCode"), {600u}), 60000);
        QTRY_COMPARE(service->pendingCalls(), 1);
        service->setEnabled(false);
        const QDBusMessage answered = bustest::await(waiting);
        QCOMPARE(answered.errorName(), QStringLiteral("org.lanque.Client1.Error.Disabled"));
        // The numbers are no longer readable on the bus; every call says how to switch it on.
        QCOMPARE(bustest::property(script, paths[0], QStringLiteral("Number")), QVariant());
        const QDBusMessage list = bustest::call(script, scripting::kRootPath, scripting::kRentingInterface, QStringLiteral("List"));
        QCOMPARE(list.errorName(), QStringLiteral("org.lanque.Client1.Error.Disabled"));
        QCOMPARE(list.errorMessage(), scripting::kDisabledText);
        // Logging out answers a pending Rent: nobody is there to rent for any more.
        service->setEnabled(true);
        backend->rentDelayMs = 5000;
        QDBusPendingCall renting = script.asyncCall(bustest::callOf(scripting::kRootPath, scripting::kRentingInterface,
                                                                    QStringLiteral("Rent"), {QStringLiteral("1001"), 1u, QVariantMap()}));
        QTRY_COMPARE(service->pendingCalls(), 1);
        service->setBackend(nullptr);
        QCOMPARE(bustest::await(renting).errorName(), QStringLiteral("org.lanque.Client1.Error.NotLoggedIn"));
    }

    void noSignalCarriesACodeOrAnSms() {
        serve();
        testsupport::SignalMonitor monitor(*bus);
        QVERIFY(monitor.started());
        const QStringList paths = bustest::pathsOf(bustest::rent(script, QStringLiteral("1001"), 1));
        const scripting::RentalRef ref = backend->rentals()[0].ref;
        QTimer::singleShot(200, backend.get(), [&] { backend->arrive(ref, QStringLiteral("864213"), QStringLiteral("短信正文864213")); });
        QCOMPARE(waitForCode(paths[0], 10), QStringLiteral("864213|短信正文864213"));
        bustest::call(script, paths[0], kRentalInterface, QStringLiteral("Release"));
        QTRY_COMPARE(bustest::property(script, paths[0], QStringLiteral("State")).toUInt(), 2u);
        QVERIFY(monitor.caughtUp());
        const QString seen = monitor.shown();
        // The signals were seen: the new rental and its changes of state ...
        QVERIFY2(seen.contains(QStringLiteral("RentalAdded")) && seen.contains(QStringLiteral("PropertiesChanged")), qPrintable(seen));
        QVERIFY(seen.contains(paths[0]));
        // ... and neither the code nor the SMS in any of them.
        QVERIFY2(!seen.contains(QStringLiteral("864213")), qPrintable(seen));
        QVERIFY(!seen.contains(QStringLiteral("短信正文")));
    }

    void introspectionIsTheInstalledDescription_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("interface");
        QTest::newRow("renting") << "org.lanque.Client1.Renting.xml" << scripting::kRentingInterface;
        QTest::newRow("rental") << "org.lanque.Client1.Rental.xml" << scripting::kRentalInterface;
    }
    void introspectionIsTheInstalledDescription() {
        QFETCH(QString, file);
        QFETCH(QString, interface);
        serve();
        const QStringList paths = bustest::pathsOf(bustest::rent(script, QStringLiteral("1001"), 1));
        const QString path = interface == scripting::kRentingInterface ? scripting::kRootPath : paths.value(0);
        const QDBusMessage live = bustest::call(script, path, QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                QStringLiteral("Introspect"));
        QFile installed(QStringLiteral(LANQUE_INTERFACES_DIR "/") + file);
        QVERIFY(installed.open(QIODevice::ReadOnly));
        const QString described = bustest::interfaceElement(QString::fromUtf8(installed.readAll()), interface);
        QVERIFY(described.contains(QStringLiteral("<method")));
        QCOMPARE(bustest::interfaceElement(live.arguments().value(0).toString(), interface), described);
    }
};

QTEST_GUILESS_MAIN(ScriptingServiceTest)
#include "scripting_service_test.moc"
