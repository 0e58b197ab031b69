#pragma once

#include <QDateTime>
#include <QList>

#include "journal/rental_entry.h"

namespace journal {

// A number rented less than this long ago goes back into its list; an older one is given back.
inline constexpr qint64 kResumeWindowSeconds = 600;

struct RecoveryPlan {
    QList<JournalEntry> resume;   // back into their lists, their pollers pick them up
    QList<JournalEntry> release;  // to be given back with their channel's release request
};

// What to do at login with the rentals a previous run left open. Entries of other users and entries no
// longer held are left out; a give-back that failed is always tried again. A rented-at in the future (the
// clock was set back) gives no age to trust, so such a number is given back rather than held without a bound.
RecoveryPlan planRecovery(const QList<JournalEntry>& open, const QString& user, const QDateTime& now);

}  // namespace journal
