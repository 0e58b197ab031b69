#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "journal/recovery.h"
#include "journal/rental_entry.h"

// What the journal keeps of a listed row as it changes, whatever list it is in; each record type says
// the rest beside itself (its entry, the state its change leads to, its row after a crash).
namespace journal {

// A number still watched, by what was recorded last.
bool stillWatched(RentalState recorded);
// `next`, unless it is what was recorded already.
std::optional<RentalState> unlessSame(RentalState recorded, RentalState next);

// The state after a give-back request: a failed request leaves the number possibly held; a number the
// ten-minute limit stopped (`stoppedByLimit`, or recorded so) is "timed out" once its give-back is
// answered, never before.
RentalState stateAfterGiveBack(RentalState recorded, bool blacklisted, bool answered, bool stoppedByLimit = false);

// What a row's change tells the journal: the state it leads to (nothing when there is nothing new to
// record; a row change never reopens a number already given back, only a new rental does), and the code
// and SMS text to keep.
struct RowChange {
    std::optional<RentalState> next;
    QString code;
    QString sms;
};

// The one line that tells the user what happened to the numbers a previous run left rented; "" when
// there were none.
QString recoveryLine(const RecoveryPlan& plan);

// What the user is told at login of rent requests a previous run sent without getting their answer; ""
// when there were none.
QString unansweredRentsText(const QList<UnansweredRent>& rents);

}  // namespace journal
