/*
 * Works out the two numbers of a SpendingSeed, each with one read-only query on the caller's open
 * connection. The queries share nothing, so their order does not matter, and either gives 0 when
 * it fails, just as when nothing matches.
 */
#include "journal/spending_figures.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "journal/journal_schema.h"
#include "journal/rental_entry.h"

namespace journal {
namespace {
int rentedOn(QSqlDatabase& db, const QString& user, const QDate& day) {
    QSqlQuery q(db);
    // Two counts added in one row: 3 rentals and 1 request still without an answer give 4.
    q.prepare(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM rentals WHERE user = :userR AND rented_day = :dayR)"
        " + (SELECT COUNT(*) FROM rent_intents WHERE user = :userI AND sent_day = :dayI"
        " AND outcome IN ('pending', 'unanswered'))"));
    q.bindValue(QStringLiteral(":userR"), user);
    q.bindValue(QStringLiteral(":dayR"), dayText(day));
    q.bindValue(QStringLiteral(":userI"), user);
    q.bindValue(QStringLiteral(":dayI"), dayText(day));
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

int missesInARow(QSqlDatabase& db, const QString& user, const QDateTime& since) {
    // A give-back without an answer is left out: recovery tries it again at login, and that try counts.
    const QStringList ended{stateName(RentalState::Released), stateName(RentalState::Blacklisted),
                            stateName(RentalState::TimedOut)};
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A rental with neither an SMS nor one of the ended states is skipped, so one still waiting
    // neither counts nor breaks the run. The rowid orders changes made in the same second.
    q.prepare(QStringLiteral("SELECT sms <> '' FROM rentals WHERE user = ? AND channel BETWEEN 1 AND 3"
                             " AND changed_at >= ? AND (sms <> '' OR state IN ('%1'))"
                             " ORDER BY changed_at DESC, rowid DESC")
                  .arg(ended.join(QStringLiteral("','"))));
    q.bindValue(0, user);
    q.bindValue(1, since.isValid() ? since.toSecsSinceEpoch() : 0);
    // Flags read newest first as 0, 0, 1, 0 give 2: the first SMS ends the count.
    int misses = 0;
    if (!q.exec()) return 0;
    while (q.next() && !q.value(0).toBool()) ++misses;
    return misses;
}
}  // namespace

SpendingSeed querySpendingSeed(QSqlDatabase& db, const QString& user, const QDate& today,
                               const QDateTime& missesSince) {
    return {rentedOn(db, user, today), missesInARow(db, user, missesSince)};
}

}  // namespace journal
