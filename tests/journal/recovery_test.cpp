/*
 * Checks the decision made at login for rentals left over from an earlier run: go on receiving,
 * give back, or leave alone. Each row of the table describes one entry and the expected outcome;
 * the test places that entry between two others with a known outcome and compares both lists of
 * the plan in full. The current time is passed in, so no clock is involved.
 */
#include <QtTest>

#include "journal/recovery.h"

using journal::JournalEntry;
using journal::RentalState;

// Lets the enum be stored in the QVariant-based columns of the test table.
Q_DECLARE_METATYPE(journal::RentalState)

class RecoveryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void planRecovery_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("rentedAt");
        QTest::addColumn<QString>("user");
        QTest::addColumn<RentalState>("state");
        QTest::addColumn<QString>("expected");  // resume, release or skip

        const QDateTime noon(QDate(2026, 12, 4), QTime(12, 0, 0));
        // A negative argument gives a time in the future: before(-1) is 12:00:01.
        const auto before = [&](qint64 s) { return noon.addSecs(-s); };
        const QString me = QStringLiteral("demo01");
        QTest::newRow("just rented") << noon << before(0) << me << RentalState::Watching << "resume";
        QTest::newRow("599 s") << noon << before(599) << me << RentalState::Watching << "resume";
        // The limit itself is already too old: 599 s is resumed, 600 s is released.
        QTest::newRow("exactly 600 s") << noon << before(600) << me << RentalState::Watching << "release";
        QTest::newRow("an hour") << noon << before(3600) << me << RentalState::Watching << "release";
        QTest::newRow("code arrived, young")
            << noon << before(30) << me << RentalState::CodeArrived << "resume";
        QTest::newRow("code arrived, old")
            << noon << before(601) << me << RentalState::CodeArrived << "release";
        QTest::newRow("send panel, submitted")
            << noon << before(30) << me << RentalState::Submitted << "resume";
        // The state outweighs the age here: 30 s would be young enough, but a give-back already
        // begun is tried again, not undone.
        QTest::newRow("give-back failed, young")
            << noon << before(30) << me << RentalState::ReleaseFailed << "release";
        // The age is -1 s, which a plain "less than 600" would let through. A time ahead of the
        // clock says nothing about the real age, so the number is given back.
        QTest::newRow("one second in the future")
            << noon << before(-1) << me << RentalState::Watching << "release";
        QTest::newRow("a day in the future")
            << noon << before(-86400) << me << RentalState::Watching << "release";
        // An invalid time yields no age either and leads to a release.
        QTest::newRow("no rented-at") << noon << QDateTime() << me << RentalState::Watching << "release";
        // From 00:04, 360 s back is 23:58 and 660 s back is 23:53, both on the day before, so the
        // age must come from the full date and time.
        const QDateTime afterMidnight(QDate(2026, 12, 5), QTime(0, 4, 0));
        QTest::newRow("across midnight, 6 min")
            << afterMidnight << afterMidnight.addSecs(-360) << me << RentalState::Watching << "resume";
        QTest::newRow("across midnight, 11 min")
            << afterMidnight << afterMidnight.addSecs(-660) << me << RentalState::Watching << "release";
        // Entries of another user appear in neither list, whatever their age.
        QTest::newRow("other user") << noon << before(30) << "other" << RentalState::Watching << "skip";
        QTest::newRow("other user, old")
            << noon << before(3600) << "other" << RentalState::Watching << "skip";
        // These states are final: nothing is held any more, so even the entry of 900 s is not
        // released again.
        QTest::newRow("already released") << noon << before(30) << me << RentalState::Released << "skip";
        QTest::newRow("timed out") << noon << before(900) << me << RentalState::TimedOut << "skip";
        QTest::newRow("blacklisted") << noon << before(30) << me << RentalState::Blacklisted << "skip";
        QTest::newRow("sent") << noon << before(30) << me << RentalState::Sent << "skip";
    }

    void planRecovery() {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, rentedAt);
        QFETCH(QString, user);
        QFETCH(RentalState, state);
        QFETCH(QString, expected);

        // The entry under test sits between two entries of the same user whose outcome is known, so a
        // plan that drops or duplicates entries shows.
        JournalEntry young;
        // The state keeps its default, which the plan has to treat as still held.
        young.key = QStringLiteral("young");
        young.user = QStringLiteral("demo01");
        young.rentedAt = now.addSecs(-10);
        JournalEntry old = young;
        old.key = QStringLiteral("old");
        old.rentedAt = now.addSecs(-7200);
        JournalEntry entry;
        entry.key = QStringLiteral("tested");
        entry.user = user;
        entry.rentedAt = rentedAt;
        entry.state = state;

        const journal::RecoveryPlan plan =
            journal::planRecovery({young, entry, old}, QStringLiteral("demo01"), now);
        // "resume" expects {young, tested} and {old}, "release" expects {young} and {tested, old},
        // and "skip" leaves just the two neighbours. The order of the input is kept within each
        // list.
        QList<JournalEntry> resume{young};
        QList<JournalEntry> release;
        if (expected == QLatin1String("resume")) resume.append(entry);
        if (expected == QLatin1String("release")) release.append(entry);
        release.append(old);
        QCOMPARE(plan.resume, resume);
        QCOMPARE(plan.release, release);
    }
};

QTEST_GUILESS_MAIN(RecoveryTest)
#include "recovery_test.moc"
