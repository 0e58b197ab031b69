#pragma once

#include <QString>
#include <optional>

#include "journal/journal_states.h"
#include "journal/rental_entry.h"
#include "send/send_record.h"

// How a row of the send list maps onto its rental journal entry, and back after a crash.
namespace sending {

// The entry of a row just listed, in the state its row shows.
journal::JournalEntry journalEntry(const SendRecord& record, const QString& user, const QString& key);
// The state a row's change leads to, given the state last recorded (see journal::RowChange).
std::optional<journal::RentalState> stateAfterChange(journal::RentalState recorded, SendState now);
journal::RowChange rowChange(journal::RentalState recorded, const SendRecord& record);
// The send panel's limit is recorded by its row's state (timed out): never stopped by it otherwise.
bool stoppedByLimit(const SendRecord& record);
// A journal entry back as a row of the send list, keyed to the same entry.
SendRecord resumedSendRecord(const journal::JournalEntry& entry);

}  // namespace sending
