#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "journal/recovery.h"
#include "journal/rental_entry.h"
#include "receive/rental.h"
#include "send/send_record.h"

// How the rows of the receive and send lists map onto rental journal entries, and back after a crash.
namespace app {

// The entry of a row just listed, in the state its row shows.
journal::JournalEntry journalEntry(const receive::Rental& rental, const QString& user, const QString& key);
journal::JournalEntry journalEntry(const sending::SendRecord& record, const QString& user, const QString& key);

// The state a row's change leads to, given the state last recorded; nothing when there is nothing new
// to record. A row change never reopens a number already given back (or whose give-back failed): only
// a new rental does.
std::optional<journal::RentalState> stateAfterChange(journal::RentalState recorded, receive::RentalState now);
std::optional<journal::RentalState> stateAfterChange(journal::RentalState recorded, sending::SendState now);

// The state after a give-back request: a failed request leaves the number possibly held; a number the
// ten-minute limit stopped (`stoppedByLimit`, or recorded so) is "timed out" once its give-back is
// answered, never before.
journal::RentalState stateAfterGiveBack(journal::RentalState recorded, bool blacklisted, bool answered,
                                        bool stoppedByLimit = false);

// What a row of either list tells the journal, so the recorder follows every list alike: the state its
// change leads to (see above), the code and SMS text to keep, and whether the ten-minute limit stopped it.
struct RowChange {
    std::optional<journal::RentalState> next;
    QString code;
    QString sms;
};
RowChange rowChange(journal::RentalState recorded, const receive::Rental& rental);
RowChange rowChange(journal::RentalState recorded, const sending::SendRecord& record);
bool stoppedByLimit(const receive::Rental& rental);
bool stoppedByLimit(const sending::SendRecord& record);

// A journal entry back as a row of its list, keyed to the same entry.
receive::Rental resumedRental(const journal::JournalEntry& entry);
sending::SendRecord resumedSendRecord(const journal::JournalEntry& entry);

// The one line that tells the user what happened to the numbers a previous run left rented; "" when
// there were none.
QString recoveryLine(const journal::RecoveryPlan& plan);

// What the user is told at login of rent requests a previous run sent without getting their answer; ""
// when there were none.
QString unansweredRentsText(const QList<journal::UnansweredRent>& rents);

}  // namespace app
