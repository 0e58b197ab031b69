#pragma once

#include <QString>
#include <optional>

#include "journal/journal_states.h"
#include "journal/rental_entry.h"
#include "receive/rental.h"

// How a rental of the receive lists maps onto its rental journal entry, and back after a crash.
namespace receive {

// The entry of a rental just listed, in the state its row shows.
journal::JournalEntry journalEntry(const Rental& rental, const QString& user, const QString& key);
// The state a row's change leads to, given the state last recorded (see journal::RowChange).
std::optional<journal::RentalState> stateAfterChange(journal::RentalState recorded, RentalState now);
journal::RowChange rowChange(journal::RentalState recorded, const Rental& rental);
// Whether the ten-minute limit stopped it.
bool stoppedByLimit(const Rental& rental);
// A journal entry back as a row of its list, keyed to the same entry.
Rental resumedRental(const journal::JournalEntry& entry);

}  // namespace receive
