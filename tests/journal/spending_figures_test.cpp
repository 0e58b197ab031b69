#include <QTemporaryDir>
#include <QtTest>

#include "journal/rental_journal.h"
#include "journal/spending_figures.h"
#include "journal_test_support.h"

using journal::RentalState;
using journal::SpendingSeed;

namespace {
const QString kUser = QStringLiteral("demo01");
const QDate kToday(2026, 12, 4);

QDateTime at(const QDate& day, int hour, int minute = 0) {
    return {day, QTime(hour, minute)};
}

// One rental of `user` rented at `rentedAt` on `channel`, ended (or not) as `state` at `changedAt`, with an
// SMS when `sms` is set.
void rental(journal::RentalJournal& j, const QDateTime& rentedAt, RentalState state, const QDateTime& changedAt,
            bool sms, int channel = 1, const QString& user = kUser) {
    journal::JournalEntry e = journaltest::rental(QStringLiteral("13800000000"), rentedAt,
                                                  QStringLiteral("1001"), channel, user);
    e.state = state;
    e.changedAt = changedAt;
    if (sms) {
        e.sms = QStringLiteral("验证码1234");
        e.code = QStringLiteral("1234");
    }
    j.recordRented(e);
}
}  // namespace

// What the spending guards learn from the journal at login.
class SpendingFiguresTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Today's rentals of every panel, with today's rent requests whose answer never came; neither other
    // days, other users nor requests answered either way.
    void rentedToday() {
        QTemporaryDir store;
        journal::RentalJournal j(store.path());
        rental(j, at(kToday, 0), RentalState::Released, at(kToday, 0, 5), false);
        rental(j, at(kToday, 9), RentalState::Watching, at(kToday, 9), false, 2);
        rental(j, at(kToday, 10), RentalState::Submitted, at(kToday, 10), false, journal::kSendPanel);
        rental(j, at(kToday.addDays(-1), 23, 59), RentalState::Released, at(kToday, 0, 2), false);
        rental(j, at(kToday, 11), RentalState::Watching, at(kToday, 11), false, 1, QStringLiteral("other"));
        const auto intent = [&](const QDateTime& sentAt, std::optional<renting::RentIntentOutcome> outcome) {
            const QString key = journal::newRentalKey();
            journaltest::await(j.recordIntent(key, kUser, {1, QStringLiteral("1001"), {}, sentAt}));
            if (outcome) j.resolveIntent(key, *outcome, {});
        };
        intent(at(kToday, 12), std::nullopt);                                    // pending: counted
        intent(at(kToday, 12, 1), renting::RentIntentOutcome::Unanswered);        // counted
        intent(at(kToday, 12, 2), renting::RentIntentOutcome::Refused);           // rented nothing
        intent(at(kToday, 12, 3), renting::RentIntentOutcome::Rented);            // its rental counts
        intent(at(kToday.addDays(-1), 12), renting::RentIntentOutcome::Unanswered);
        const SpendingSeed seed = journaltest::await(j.spendingSeed(kUser, kToday, {}));
        QCOMPARE(seed.rentedToday, 5);
    }

    // The latest ended receive rentals without an SMS, up to the one that had an SMS; the send panel's,
    // other users' and rentals still held (watched, or given back without an answer) do not end the run
    // of misses, nor do they count.
    void missesInARow_data() {
        QTest::addColumn<QStringList>("rentals");  // "state|changed minute|sms|channel"
        QTest::addColumn<int>("sinceMinute");      // -1: no choice to go on yet
        QTest::addColumn<int>("misses");
        QTest::newRow("no rentals") << QStringList() << -1 << 0;
        QTest::newRow("timed out, given back and blacklisted in a row")
            << QStringList{"timed-out|1||1", "released|2||2", "blacklisted|3||3"} << -1 << 3;
        QTest::newRow("a give-back without an answer is left to recovery")
            << QStringList{"timed-out|1||1", "release-failed|2||1"} << -1 << 1;
        QTest::newRow("an SMS ends the run")
            << QStringList{"timed-out|1||1", "released|2|sms|1", "timed-out|3||1", "timed-out|4||2"} << -1 << 2;
        QTest::newRow("an SMS still held ends it too")
            << QStringList{"timed-out|1||1", "code|5|sms|3", "timed-out|6||1"} << -1 << 1;
        QTest::newRow("the send panel and numbers still watched are no misses")
            << QStringList{"timed-out|1||1", "released|2||0", "watching|3||1", "timed-out|4||1"} << -1 << 2;
        QTest::newRow("misses before the user chose to go on no longer count")
            << QStringList{"timed-out|1||1", "timed-out|2||1", "timed-out|10||1"} << 5 << 1;
    }
    void missesInARow() {
        QFETCH(QStringList, rentals);
        QFETCH(int, sinceMinute);
        QTemporaryDir store;
        journal::RentalJournal j(store.path());
        for (const QString& text : rentals) {
            const QStringList f = text.split(QLatin1Char('|'));
            rental(j, at(kToday, 8), journal::stateFromName(f[0]), at(kToday, 9, f[1].toInt()), !f[2].isEmpty(),
                   f[3].toInt());
        }
        rental(j, at(kToday, 8), RentalState::TimedOut, at(kToday, 9, 30), false, 1, QStringLiteral("other"));
        const QDateTime since = sinceMinute < 0 ? QDateTime() : at(kToday, 9, sinceMinute);
        QTEST(journaltest::await(j.spendingSeed(kUser, kToday, since)).misses, "misses");
    }
};

QTEST_GUILESS_MAIN(SpendingFiguresTest)
#include "spending_figures_test.moc"
