#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class QSqlDatabase;

// What the spending guards learn from the journal at login.
namespace journal {

struct SpendingSeed {
    // Numbers rented on the day, on every panel, with the rent requests of that day whose answer never
    // came (the platform may have rented one for each).
    int rentedToday = 0;
    // Receive rentals, latest first, that ended without an SMS (the ten-minute stop, given back or
    // blacklisted) before one that had an SMS; only those changed at or after `missesSince` count. A
    // give-back without an answer is not counted here: recovery tries it again at login, and the
    // guard counts that try.
    int misses = 0;

    bool operator==(const SpendingSeed&) const = default;
};

SpendingSeed querySpendingSeed(QSqlDatabase& db, const QString& user, const QDate& today,
                               const QDateTime& missesSince);

}  // namespace journal
