#include "receive/rental_journal_entry.h"

namespace receive {
using journal::stillWatched;
using journal::unlessSame;

journal::JournalEntry journalEntry(const Rental& rental, const QString& user, const QString& key) {
    journal::JournalEntry e;
    e.key = key;
    e.user = user;
    e.channel = rental.channel;
    e.project = rental.projectRef;
    e.projectName = rental.projectName;
    e.number = rental.number;
    e.price = rental.price;
    e.rentedAt = rental.rentedAt;
    e.state =
        rental.state == RentalState::Arrived ? journal::RentalState::CodeArrived : journal::RentalState::Watching;
    e.code = rental.code;
    e.sms = rental.sms;
    return e;
}

std::optional<journal::RentalState> stateAfterChange(journal::RentalState recorded, RentalState now) {
    if (!stillWatched(recorded)) return std::nullopt;
    switch (now) {
        case RentalState::Reading:
            return unlessSame(recorded, journal::RentalState::Watching);
        case RentalState::Arrived:
            return unlessSame(recorded, journal::RentalState::CodeArrived);
        case RentalState::Stopped:
            break;  // recorded by the answer to its give-back (see stateAfterGiveBack)
        case RentalState::ReuseFailed:
            break;  // its give-back before renting again was recorded as such
        case RentalState::ReleaseFailed:
            return unlessSame(recorded, journal::RentalState::ReleaseFailed);
    }
    return std::nullopt;
}

journal::RowChange rowChange(journal::RentalState recorded, const Rental& rental) {
    return {stateAfterChange(recorded, rental.state), rental.code, rental.sms};
}

bool stoppedByLimit(const Rental& rental) {
    return rental.state == RentalState::Stopped;
}

Rental resumedRental(const journal::JournalEntry& entry) {
    Rental r;
    r.channel = entry.channel;
    r.number = entry.number;
    r.projectRef = entry.project;
    r.projectName = entry.projectName;
    r.price = entry.price;
    r.rentedAt = entry.rentedAt;
    r.journalKey = entry.key;
    if (entry.state == journal::RentalState::CodeArrived) {
        r.state = RentalState::Arrived;
        r.code = entry.code;
        r.sms = entry.sms;
    }
    return r;
}

}  // namespace receive
