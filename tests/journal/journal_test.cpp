#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QProcess>
#include <atomic>
#include <mutex>
#include <QtTest>

#include "journal/journal_file.h"
#include "journal/journal_schema.h"
#include "journal/rental_journal.h"
#include "journal_test_support.h"
#include "kernel/clock.h"
#include "test_clock.h"

using journal::JournalEntry;
using journal::RentalJournal;
using journal::RentalState;
using journaltest::await;
using journaltest::rental;

namespace {
// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// non-empty expected content fails in both cases.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The return type has to be void because QVERIFY leaves the function without a value. A failure
// here ends this helper and marks the test as failed, but the calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A closed journal file with `rows` rentals in it.
QByteArray journalBytes(int rows) {
    QTemporaryDir dir;
    {
        RentalJournal journal(dir.path());
        for (int i = 0; i < rows; ++i)
            journal.recordRented(rental(QStringLiteral("1390000%1").arg(i, 4, 10, QLatin1Char('0')),
                                        QDateTime(QDate(2026, 12, 1), QTime(9, 0)).addSecs(i)));
    }
    journaltest::closed(dir.path());
    return readAll(dir.filePath(journal::kJournalFileName));
}

// AllEntries lists directories as well as files, which the row with a directory in the journal's
// place depends on.
QStringList asideFiles(const QString& dir) {
    return QDir(dir).entryList({journal::kJournalFileName + QStringLiteral(".damaged-*")}, QDir::AllEntries);
}
}  // namespace

class JournalTest : public QObject {
    Q_OBJECT

    QDateTime now{QDate(2026, 12, 4), QTime(12, 0)};

private Q_SLOTS:
    // Runs before each test and again before each data row. The journals are locals of the test
    // functions, so they are gone by the time cleanup() takes the clock away.
    void init() { kernel::setClock(std::make_unique<kernel::TestClock>()); }
    void cleanup() { kernel::setClock(nullptr); }

    void entriesAndStatesSurviveReopening() {
        QTemporaryDir store;
        JournalEntry watching = rental(QStringLiteral("13900000001"), now.addSecs(-300));
        JournalEntry arrived =
            rental(QStringLiteral("13900000002"), now.addSecs(-200), QStringLiteral("12345-ab12"), 3);
        JournalEntry released =
            rental(QStringLiteral("13900000003"), now.addSecs(-100), QStringLiteral("2002"), 2);
        JournalEntry failed = rental(QStringLiteral("13900000004"), now.addSecs(-50));
        JournalEntry foreign = rental(QStringLiteral("13900000005"), now.addSecs(-60), QStringLiteral("1001"),
                                      1, QStringLiteral("other"));
        {
            RentalJournal journal(store.path());
            QVERIFY(await(journal.opened()).usable);
            for (const JournalEntry& e : {watching, arrived, released, failed, foreign})
                journal.recordRented(e);
            journal.recordState(arrived.key, RentalState::CodeArrived, QStringLiteral("4711"),
                                QStringLiteral("【测试】验证码4711"));
            journal.recordState(released.key, RentalState::Released);
            journal.recordState(failed.key, RentalState::CodeArrived, QStringLiteral("0815"),
                                QStringLiteral("码0815"));
            // A later change without code keeps the code and SMS already recorded.
            journal.recordState(failed.key, RentalState::ReleaseFailed);
            journal.recordState(QStringLiteral("no-such-key"), RentalState::Released);
            QVERIFY(journaltest::written(journal));
        }
        RentalJournal reopened(store.path());
        QCOMPARE(await(reopened.opened()).message, QString());
        const QList<JournalEntry> open = await(reopened.openRentals(QStringLiteral("demo01")));
        QCOMPARE(open.size(), 3);
        QCOMPARE(open[0], watching);
        arrived.state = RentalState::CodeArrived;
        arrived.code = QStringLiteral("4711");
        arrived.sms = QStringLiteral("【测试】验证码4711");
        QCOMPARE(open[1].key, arrived.key);
        QCOMPARE(open[1].channel, 3);
        QCOMPARE(open[1].project, QStringLiteral("12345-ab12"));
        QCOMPARE(open[1].state, arrived.state);
        QCOMPARE(open[1].code, arrived.code);
        QCOMPARE(open[1].sms, arrived.sms);
        QCOMPARE(open[2].key, failed.key);
        QCOMPARE(open[2].state, RentalState::ReleaseFailed);
        QCOMPARE(open[2].code, QStringLiteral("0815"));
        QCOMPARE(open[2].sms, QStringLiteral("码0815"));
        QVERIFY(open[2].changedAt.isValid());

        const QList<JournalEntry> others = await(reopened.openRentals(QStringLiteral("other")));
        QCOMPARE(others.size(), 1);
        QCOMPARE(others[0].number, foreign.number);
    }

    // The latest SMS of the user, newest first: what the extraction settings try the rules on.
    void recentSmsAreTheUsersLatestNewestFirst() {
        QTemporaryDir store;
        auto clock = std::make_unique<kernel::TestClock>();
        kernel::TestClock* time = clock.get();
        kernel::setClock(std::move(clock));
        RentalJournal journal(store.path());
        QVERIFY(await(journal.opened()).usable);
        for (int i = 0; i < 23; ++i) {
            const JournalEntry e = rental(QStringLiteral("1390000%1").arg(i, 4, 10, QLatin1Char('0')), now);
            journal.recordRented(e);
            time->advance(1);
            if (i % 2 == 0)
                journal.recordState(e.key, RentalState::CodeArrived, QString::number(i),
                                    QStringLiteral("短信%1").arg(i));
        }
        const JournalEntry foreign = rental(QStringLiteral("13911110000"), now, QStringLiteral("1001"), 1,
                                            QStringLiteral("other"));
        journal.recordRented(foreign);
        journal.recordState(foreign.key, RentalState::CodeArrived, QStringLiteral("9"), QStringLiteral("别人的"));
        // A send row keeps its send result where an SMS would be: no SMS that came in.
        time->advance(1);
        const JournalEntry sent = rental(QStringLiteral("13922220000"), now, QStringLiteral("1101"), journal::kSendPanel);
        journal.recordRented(sent);
        journal.recordState(sent.key, RentalState::CodeArrived, QString(), QStringLiteral("发送成功"));
        QCOMPARE(await(journal.recentSms(QStringLiteral("demo01"), 3)),
                 (QStringList{"短信22", "短信20", "短信18"}));
        QCOMPARE(await(journal.recentSms(QStringLiteral("demo01"), 20)).size(), 12);
        QCOMPARE(await(journal.recentSms(QStringLiteral("nobody"), 20)), QStringList());
    }

    void fileIsPrivateWalAndVersioned() {
        QTemporaryDir store;
        const QString path = store.filePath(journal::kJournalFileName);
        {
            RentalJournal journal(store.path());
            QVERIFY(await(journal.opened()).usable);
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
            QCOMPARE(st.st_mode & 0777, 0600u);
        }
        journaltest::closed(store.path());
        QCOMPARE(journaltest::probe(path, QStringLiteral("PRAGMA journal_mode")).toString(),
                 QStringLiteral("wal"));
        QCOMPARE(journaltest::probe(path, QStringLiteral("PRAGMA user_version")).toInt(), journal::kSchemaVersion);
    }

    // A file that cannot be used as it is goes aside, unchanged, and a fresh journal takes its place.
    void damagedFileIsMovedAside_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("directory");
        QTest::addColumn<int>("mode");
        // Qt Test calls this slot before init(), so this journal is built outside the test clock.
        // With 2000 rows the file spans many pages, and half of it is still a long file with a
        // whole header.
        const QByteArray valid = journalBytes(2000);
        // The text is 31 bytes long, 6200 after the repeat, so the file is longer than SQLite's
        // 100-byte header and is refused for its content, not for its length.
        QTest::newRow("not sqlite") << QByteArray("just some text, not a database\n").repeated(200) << false
                                    << 0600;
        // The header and the first pages are intact here; the damage shows in the pages that are
        // gone.
        QTest::newRow("truncated to half") << valid.left(valid.size() / 2) << false << 0600;
        // An SQLite header takes 100 bytes, so 60 bytes cut it in the middle.
        QTest::newRow("truncated in the header") << valid.left(60) << false << 0600;
        // Exactly the 100 header bytes are replaced; everything from offset 100 on is still the
        // valid journal.
        QTest::newRow("header overwritten") << QByteArray(100, 'x') + valid.mid(100) << false << 0600;
        // The content column has no meaning for this row, as a directory is made instead of a
        // file.
        QTest::newRow("a directory in its place") << QByteArray() << true << 0700;
    }

    void damagedFileIsMovedAside() {
        QFETCH(QByteArray, content);
        QFETCH(bool, directory);
        QFETCH(int, mode);
        if ((mode & 0200) == 0 && ::geteuid() == 0) QSKIP("permission bits do not bind the superuser");
        QTemporaryDir store;
        const QString path = store.filePath(journal::kJournalFileName);
        if (directory) {
            QVERIFY(QDir(store.path()).mkdir(journal::kJournalFileName));
        } else {
            writeAll(path, content);
        }
        ::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode));

        RentalJournal journal(store.path());
        const journal::OpenReport report = await(journal.opened());
        // Usable although the old file was bad: by now it has been renamed and an empty journal
        // stands in its place.
        QVERIFY(report.usable);
        QVERIFY2(report.message.contains(QStringLiteral("已移到")), qPrintable(report.message));
        const QStringList aside = asideFiles(store.path());
        QCOMPARE(aside.size(), 1);
        // The message has to carry the new name, so that the user can find the file that was put
        // aside.
        QVERIFY(report.message.contains(aside[0]));
        // A directory has no bytes to compare. For a file the mode is set first, so that the owner
        // can read it, and then the content must match byte for byte.
        if (!directory) {
            ::chmod(QFile::encodeName(store.filePath(aside[0])).constData(), 0600);
            QCOMPARE(readAll(store.filePath(aside[0])), content);
        }

        const JournalEntry e = rental(QStringLiteral("13911112222"), now);
        journal.recordRented(e);
        // No flush() is needed between the write and this read: the journal works through its
        // calls in order, so the read sees the rental queued just before it.
        const QList<JournalEntry> open = await(journal.openRentals(e.user));
        QCOMPARE(open.size(), 1);
        QCOMPARE(open[0].number, e.number);
    }

    // A whole file this process may not read or write (another owner, read-only) is not taken for a
    // damaged one: it stays where it is, unchanged, and the user is told how to fix it. When it can be
    // read its open rentals are read, to be given back; else they wait for the run that can read them.
    // A file of another owner is the unreadable or read-only case for this process; where the test runs
    // as the superuser, whom permission bits do not bind, only the immutable file can show it.
    void aFileThatCannotBeOpenedForItsPermissionsStays_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("openRead");
        QTest::newRow("read-only file") << 0400 << 3;
        QTest::newRow("unreadable file") << 0000 << 0;
        QTest::newRow("immutable file (binds the superuser too)") << -1 << 3;
    }
    void aFileThatCannotBeOpenedForItsPermissionsStays() {
        QFETCH(int, mode);
        QFETCH(int, openRead);
        const bool immutable = mode < 0;
        if (!immutable && ::geteuid() == 0) QSKIP("permission bits do not bind the superuser, who runs this test");
        QTemporaryDir store;
        const QString path = store.filePath(journal::kJournalFileName);
        const QByteArray content = journalBytes(3);
        writeAll(path, content);
        const auto setImmutable = [&path](bool on) {
            return QProcess::execute(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"),
                                                                path}) == 0;
        };
        if (immutable && !setImmutable(true)) QSKIP("chattr +i is not available here");
        if (!immutable) ::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode));
        journal::OpenReport report;
        int read = -1;
        {
            RentalJournal journal(store.path());
            report = await(journal.opened());
            read = static_cast<int>(await(journal.openRentals(QStringLiteral("demo01"))).size());
            journal.recordRented(rental(QStringLiteral("13900009999"), now));
            QVERIFY(journaltest::written(journal));
        }
        journaltest::closed(store.path());
        if (immutable) setImmutable(false);
        ::chmod(QFile::encodeName(path).constData(), 0600);
        QVERIFY(!report.usable);
        QVERIFY2(report.message.contains(QStringLiteral("权限")), qPrintable(report.message));
        QVERIFY(asideFiles(store.path()).isEmpty());
        QCOMPARE(readAll(path), content);
        QCOMPARE(read, openRead);
        QCOMPARE(report.readOnly, openRead > 0);
    }

    // A write that keeps failing (here: a file turned immutable under the running journal, as a full disk
    // would refuse it) is reported once and makes written() say so; it is not dropped with a console line.
    void aWriteThatKeepsFailingIsReportedAndWrittenSaysSo() {
        QTemporaryDir store;
        const QString path = store.filePath(journal::kJournalFileName);
        RentalJournal journal(store.path());
        QStringList told;
        std::mutex toldMutex;
        journal.onWriteFailure([&](const QString& text) {
            std::lock_guard lock(toldMutex);
            told << text;
        });
        QVERIFY(await(journal.opened()).usable);
        journal.recordRented(rental(QStringLiteral("13900000001"), now));
        QVERIFY(journaltest::written(journal));
        const QStringList files{path, path + QStringLiteral("-wal")};
        const auto setImmutable = [&files](bool on) {
            bool all = true;
            for (const QString& f : files)
                if (QFileInfo::exists(f))
                    all = QProcess::execute(QStringLiteral("chattr"),
                                            {on ? QStringLiteral("+i") : QStringLiteral("-i"), f}) == 0 && all;
            return all;
        };
        if (!setImmutable(true)) {
            setImmutable(false);
            QSKIP("chattr +i is not available here");
        }
        journal.recordRented(rental(QStringLiteral("13900000002"), now));
        journal.recordState(QStringLiteral("no-such-key"), RentalState::Released);
        const bool flushed = journaltest::written(journal);
        setImmutable(false);
        QVERIFY(!flushed);
        std::lock_guard lock(toldMutex);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(QStringLiteral("租号记录写入失败")), qPrintable(told[0]));
    }

    // Letting go of a journal never waits for its writes: its thread finishes them. The journal made
    // next on the same file (the next login of a return to the login window) opens it once they are done,
    // on its own thread, and finds every one; written() answers once what was queued before it is on disk.
    void aJournalLetGoFinishesItsWritesForTheNextOne() {
        QTemporaryDir store;
        constexpr int kRows = 400;
        {
            RentalJournal journal(store.path());
            for (int i = 0; i < kRows; ++i)
                journal.recordRented(rental(QStringLiteral("1390000%1").arg(i, 4, 10, QLatin1Char('0')), now));
        }
        RentalJournal next(store.path());
        const journal::OpenReport report = await(next.opened());
        QVERIFY(report.usable);
        QCOMPARE(report.message, QString());
        QCOMPARE(await(next.openRentals(QStringLiteral("demo01"))).size(), kRows);
        const JournalEntry last = rental(QStringLiteral("13911110000"), now);
        next.recordRented(last);
        QVERIFY(journaltest::written(next));
        QCOMPARE(await(next.openRentals(QStringLiteral("demo01"))).size(), kRows + 1);
    }

    void secondClientIsToldAndWorksWithout() {
        QTemporaryDir store;
        RentalJournal first(store.path());
        QVERIFY(await(first.opened()).usable);
        const JournalEntry mine = rental(QStringLiteral("13900000001"), now);
        first.recordRented(mine);
        QVERIFY(journaltest::written(first));
        {
            RentalJournal second(store.path());
            const journal::OpenReport report = await(second.opened());
            QVERIFY(!report.usable);
            QVERIFY2(report.message.contains(QStringLiteral("另一个运行中的用户端")),
                     qPrintable(report.message));
            second.recordRented(rental(QStringLiteral("13900000002"), now));
            QVERIFY(journaltest::written(second));
            QVERIFY(await(second.openRentals(mine.user)).isEmpty());
        }
        QVERIFY(asideFiles(store.path()).isEmpty());
        const QList<JournalEntry> open = await(first.openRentals(mine.user));
        QCOMPARE(open.size(), 1);
        QCOMPARE(open[0].key, mine.key);
    }

    void newerFileIsLeftAlone() {
        QTemporaryDir store;
        const QString path = store.filePath(journal::kJournalFileName);
        { RentalJournal journal(store.path()); }
        journaltest::closed(store.path());
        journaltest::probe(path, QStringLiteral("PRAGMA user_version = 99"));
        {
            RentalJournal journal(store.path());
            const journal::OpenReport report = await(journal.opened());
            QVERIFY(!report.usable);
            QVERIFY2(report.message.contains(QStringLiteral("更新版本")), qPrintable(report.message));
        }
        QVERIFY(asideFiles(store.path()).isEmpty());
        QCOMPARE(journaltest::probe(path, QStringLiteral("PRAGMA user_version")).toInt(), 99);
    }

    // A rent request is written before it is sent and resolved by its answer. Those whose answer never
    // came and of which the user was not told (a crash in between) come back once at the next login;
    // every request without an answer, told or not, is counted beside the rentals of its day and project.
    void rentIntentsComeBackOnceWhenUntoldAndAreCounted() {
        QTemporaryDir store;
        const QString user = QStringLiteral("demo01");
        using Outcome = renting::RentIntentOutcome;
        const auto intent = [this](int panel, const QString& project, int minute) {
            return renting::RentIntent{panel, project, QStringLiteral("[%1]甲").arg(project),
                                       now.addSecs(60 * minute)};
        };
        {
            RentalJournal journal(store.path());
            QVERIFY(await(journal.opened()).usable);
            // Each is queued when asked for; its work resumes once it is stored.
            std::vector<kernel::Work<void>> stored;
            stored.push_back(journal.recordIntent(QStringLiteral("rented"), user, intent(1, QStringLiteral("1001"), 0)));
            stored.push_back(journal.recordIntent(QStringLiteral("refused"), user, intent(2, QStringLiteral("3001"), 1)));
            stored.push_back(
                journal.recordIntent(QStringLiteral("told"), user, intent(3, QStringLiteral("50012-A7K2"), 2)));
            stored.push_back(journal.recordIntent(QStringLiteral("crashed"), user, intent(1, QStringLiteral("1002"), 3)));
            stored.push_back(journal.recordIntent(QStringLiteral("send"), user,
                                                  intent(renting::kSendPanel, QStringLiteral("1001"), 4)));
            stored.push_back(journal.recordIntent(QStringLiteral("other"), QStringLiteral("other"),
                                                  intent(1, QStringLiteral("1001"), 5)));
            journal.resolveIntent(QStringLiteral("rented"), Outcome::Rented, QStringLiteral("13900000001"));
            journal.resolveIntent(QStringLiteral("refused"), Outcome::Refused, {});
            journal.resolveIntent(QStringLiteral("told"), Outcome::Unanswered, {});
            for (kernel::Work<void>& work : stored) runToEnd(std::move(work));
            QVERIFY(journaltest::written(journal));
        }
        RentalJournal reopened(store.path());
        const QList<journal::UnansweredRent> untold = await(reopened.takeUntoldUnanswered(user));
        const QList<journal::UnansweredRent> expected{
            {1, QStringLiteral("1002"), QStringLiteral("[1002]甲"), now.addSecs(180)},
            {renting::kSendPanel, QStringLiteral("1001"), QStringLiteral("[1001]甲"), now.addSecs(240)}};
        QCOMPARE(untold, expected);
        QVERIFY(await(reopened.takeUntoldUnanswered(user)).isEmpty());

        QStringList counted;
        for (const journal::StatisticsRow& r : await(reopened.statistics(user, {})))
            if (r.unanswered) counted << QStringLiteral("%1|%2|%3").arg(r.channel).arg(r.projectId).arg(r.unanswered);
        QCOMPARE(counted, (QStringList{QStringLiteral("0|1001|1"), QStringLiteral("1|1002|1"),
                                       QStringLiteral("3|50012|1")}));
    }

    // Renting starts as soon as the main window is up, before the login has asked for the requests a
    // crash left: a request of this run still waiting for its answer is not one of the last run.
    void aRequestOfThisRunIsNotTakenForOneOfTheLastRun() {
        QTemporaryDir store;
        const QString user = QStringLiteral("demo01");
        const renting::RentIntent intent{1, QStringLiteral("1001"), QStringLiteral("[1001]甲"), now};
        {
            RentalJournal crashed(store.path());
            QVERIFY(await(crashed.opened()).usable);
            await(crashed.recordIntent(QStringLiteral("left"), user, intent));
            QVERIFY(journaltest::written(crashed));
        }
        {
            RentalJournal running(store.path());
            QVERIFY(await(running.opened()).usable);
            await(running.recordIntent(QStringLiteral("in flight"), user, intent));
            const QList<journal::UnansweredRent> untold = await(running.takeUntoldUnanswered(user));
            QCOMPARE(untold.size(), 1);  // "left" only
            QVERIFY(journaltest::written(running));
        }
        // This run ended without the answer: the next one tells of it.
        RentalJournal next(store.path());
        QCOMPARE(await(next.takeUntoldUnanswered(user)).size(), 1);
        QVERIFY(await(next.takeUntoldUnanswered(user)).isEmpty());
    }

    // A file of the first version (rentals only) is brought up to the current one with its rentals.
    void aFirstVersionFileGainsTheRentIntents() {
        QTemporaryDir store;
        const QString path = store.filePath(journal::kJournalFileName);
        const JournalEntry kept = rental(QStringLiteral("13900000001"), now);
        {
            RentalJournal journal(store.path());
            journal.recordRented(kept);
        }
        journaltest::closed(store.path());
        journaltest::probe(path, QStringLiteral("DROP TABLE rent_intents"));
        journaltest::probe(path, QStringLiteral("PRAGMA user_version = 1"));
        {
            RentalJournal reopened(store.path());
            QVERIFY(await(reopened.opened()).usable);
            QCOMPARE(await(reopened.openRentals(kept.user)).value(0).key, kept.key);
            await(reopened.recordIntent(QStringLiteral("k"), kept.user, {1, QStringLiteral("1001"), {}, now}));
            QVERIFY(journaltest::written(reopened));
        }
        // The next run finds the request that run left without an answer.
        RentalJournal next(store.path());
        QCOMPARE(await(next.takeUntoldUnanswered(kept.user)).size(), 1);
    }

    void missingStoreGivesAMessageNotACrash() {
        QTemporaryDir parent;
        RentalJournal journal(parent.filePath(QStringLiteral("gone/deeper")));
        const journal::OpenReport report = await(journal.opened());
        QVERIFY(!report.usable);
        QVERIFY(report.message.startsWith(QStringLiteral("无法打开租号记录")));
        journal.recordRented(rental(QStringLiteral("13900000001"), now));
        // A rent waiting for its intent to be written is let go, or it would never be sent.
        await(journal.recordIntent(QStringLiteral("k"), QStringLiteral("demo01"), {1, QStringLiteral("1001"), {}, now}));
        QVERIFY(journaltest::written(journal));
        QVERIFY(await(journal.statistics(QStringLiteral("demo01"), {})).isEmpty());
    }
};

// A QCoreApplication is enough for these tests. The .moc include must follow the class, because
// Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(JournalTest)
#include "journal_test.moc"
