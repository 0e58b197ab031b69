#include <QProcess>
#include <QtTest>
#include <csignal>

#include "journal/rental_journal.h"
#include "journal_test_support.h"
#include "platform_fixture.h"

using testsupport::PlatformFixture;

// The client is killed outright while numbers are rented, and started again against the same platform
// and store: the young numbers come back and get their codes, the old one is given back once, and after a
// normal close nothing is left rented.
class CrashRecoveryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> fixture;

    QStringList driverArguments(const QStringList& mode) const {
        return QStringList{QStringLiteral("--api-host"),    fixture->address(),
                           QStringLiteral("--web-host"),    fixture->webHost(),
                           QStringLiteral("--port-offset"), QString::number(fixture->portOffset()),
                           QStringLiteral("--store"),       fixture->storeDir(),
                           QStringLiteral("--user"),        QStringLiteral("demo01"),
                           QStringLiteral("--password"),    QStringLiteral("demo123")} +
               mode;
    }

    static QString driverPath() {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/app_crash_driver");
    }

    // Starts the driver and collects its lines until one equals `last`.
    static QStringList startUntil(QProcess& driver, const QStringList& arguments, const QString& last) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LANQUE_TEST_RENTED_AGO"), QStringLiteral("700"));
        driver.setProcessEnvironment(env);
        driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        driver.start(driverPath(), arguments);
        QStringList lines;
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && (lines.isEmpty() || lines.last() != last)) {
            if (!driver.canReadLine() && !driver.waitForReadyRead(500) &&
                driver.state() == QProcess::NotRunning)
                break;
            while (driver.canReadLine()) lines << QString::fromUtf8(driver.readLine()).trimmed();
        }
        return lines;
    }

    static QStringList wordsAfter(const QStringList& lines, const QString& tag) {
        QStringList out;
        for (const QString& l : lines)
            if (l.startsWith(tag + QLatin1Char(' '))) out << l.mid(tag.size() + 1);
        return out;
    }

    int releasesOf(const QString& number) const {
        int n = 0;
        for (const QString& t : fixture->targets(QStringLiteral("/yh_sf/")))
            if (t.contains(QStringLiteral("phone=") + number)) ++n;
        return n;
    }

    QStringList heldOnPlatform() const {
        QStringList out;
        for (const sim::Rental& r : fixture->platform().rentals())
            if (r.user == "demo01") out << QString::fromStdString(r.phone);
        return out;
    }

private Q_SLOTS:
    void init() {
        fixture = std::make_unique<PlatformFixture>(true, 500);
        QVERIFY(fixture->started());
    }
    void cleanup() { fixture.reset(); }

    void killedClientResumesYoungNumbersAndGivesBackOldOnes() {
        // Channel 1: one number rented eleven minutes before the kill, two rented just now; channel 2: one
        // rented just now.
        QProcess first;
        const QStringList rentedLines = startUntil(
            first, driverArguments({QStringLiteral("--rent"), QStringLiteral("1"), QStringLiteral("2")}),
            QStringLiteral("ready"));
        QCOMPARE(rentedLines.value(rentedLines.size() - 1), QStringLiteral("ready"));
        const QStringList rented = wordsAfter(rentedLines, QStringLiteral("rented"));
        QCOMPARE(rented.size(), 3);
        const QString old = rented[0];
        const QStringList young{rented[1], rented[2]};
        const QStringList rented2 = wordsAfter(rentedLines, QStringLiteral("rented2"));
        QCOMPARE(rented2.size(), 1);

        ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished(10000));
        QCOMPARE(first.exitStatus(), QProcess::CrashExit);
        QCOMPARE(fixture->targets(QStringLiteral("/yh_sf/")).size(), 0);
        QStringList held = heldOnPlatform();
        held.sort();
        QStringList all = rented + rented2;
        all.sort();
        QCOMPARE(held, all);

        QProcess second;
        const QStringList lines =
            startUntil(second, driverArguments({QStringLiteral("--recover")}), QStringLiteral("recovered"));
        QCOMPARE(lines.value(lines.size() - 1), QStringLiteral("recovered"));
        QCOMPARE(wordsAfter(lines, QStringLiteral("line")),
                 QStringList{QStringLiteral(
                     "上次退出时仍在使用的号码：通道1 继续接收2个、释放1个；通道2 继续接收1个")});
        QStringList listed;
        for (const QString& row : wordsAfter(lines, QStringLiteral("listed"))) {
            const QStringList parts = row.split(QLatin1Char(' '));
            QCOMPARE(parts.size(), 2);  // number and a code
            QVERIFY2(!parts[1].isEmpty(), qPrintable(row));
            listed << parts[0];
        }
        QCOMPARE(listed, young);
        QStringList listed2;
        for (const QString& row : wordsAfter(lines, QStringLiteral("listed2"))) {
            const QStringList parts = row.split(QLatin1Char(' '));
            QCOMPARE(parts.size(), 2);
            QVERIFY2(!parts[1].isEmpty(), qPrintable(row));
            listed2 << parts[0];
        }
        QCOMPARE(listed2, rented2);
        QCOMPARE(releasesOf(old), 1);
        for (const QString& n : young + rented2) QCOMPARE(releasesOf(n), 0);
        held = heldOnPlatform();
        held.sort();
        QStringList youngSorted = young + rented2;
        youngSorted.sort();
        QCOMPARE(held, youngSorted);

        // The normal close gives the young numbers back and leaves no open rental in the journal.
        ::kill(static_cast<pid_t>(second.processId()), SIGTERM);
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(fixture->targets(QStringLiteral("/yh_sf/")).size(), 4);  // channel 2 gives back on 1500
        QVERIFY(heldOnPlatform().isEmpty());
        journal::RentalJournal journal(fixture->storeDir());
        QVERIFY(journaltest::await(journal.openRentals(QStringLiteral("demo01"))).isEmpty());
    }

    // Killed after a rent request went out and before its answer came: the platform rented a number the
    // client never saw. The next login tells the user of that request, once.
    void killedWhileARentWaitsForItsAnswerIsToldAtTheNextLogin() {
        fixture->platform().setFault("/yh_qh/", sim::Delay{60000});
        QProcess first;
        QCOMPARE(startUntil(first, driverArguments({QStringLiteral("--rent-unanswered")}), QStringLiteral("renting"))
                     .value(0),
                 QStringLiteral("renting"));
        QTRY_VERIFY_WITH_TIMEOUT(!fixture->targets(QStringLiteral("/yh_qh/")).isEmpty(), 20000);
        ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished(10000));
        fixture->platform().clearFaults();

        QProcess second;
        const QStringList lines =
            startUntil(second, driverArguments({QStringLiteral("--recover")}), QStringLiteral("recovered"));
        QCOMPARE(lines.value(lines.size() - 1), QStringLiteral("recovered"));
        const QStringList told = wordsAfter(lines, QStringLiteral("unanswered"));
        QCOMPARE(told.size(), 2);
        QVERIFY2(told[0].startsWith(QStringLiteral("上次运行中有1个取号请求未收到平台应答")), qPrintable(told[0]));
        QVERIFY2(told[1].startsWith(QStringLiteral("通道1 项目：1001 发出于 ")), qPrintable(told[1]));
        ::kill(static_cast<pid_t>(second.processId()), SIGTERM);
        QVERIFY(second.waitForFinished(30000));

        // Told once: the login after that says nothing more of it.
        QProcess third;
        const QStringList again = startUntil(third, driverArguments({QStringLiteral("--recover")}),
                                             QStringLiteral("recovered"));
        QCOMPARE(again.value(again.size() - 1), QStringLiteral("recovered"));
        QVERIFY(wordsAfter(again, QStringLiteral("unanswered")).isEmpty());
        ::kill(static_cast<pid_t>(third.processId()), SIGTERM);
        QVERIFY(third.waitForFinished(30000));
    }
};

QTEST_GUILESS_MAIN(CrashRecoveryTest)
#include "crash_recovery_test.moc"
