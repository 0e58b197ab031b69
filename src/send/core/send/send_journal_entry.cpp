#include "send/send_journal_entry.h"

namespace sending {
using journal::stillWatched;
using journal::RentalState;
using journal::unlessSame;

journal::JournalEntry journalEntry(const SendRecord& record, const QString& user, const QString& key) {
    journal::JournalEntry e;
    e.key = key;
    e.user = user;
    e.channel = journal::kSendPanel;
    e.project = record.projectId;
    e.number = record.phone;
    e.rentedAt = record.rentedAt;
    e.state = record.state == kStateSubmitted ? RentalState::Submitted : RentalState::Watching;
    return e;
}

std::optional<journal::RentalState> stateAfterChange(journal::RentalState recorded, SendState now) {
    if (!stillWatched(recorded)) return std::nullopt;
    switch (now) {
        case SendState::Waiting:
            return unlessSame(recorded, RentalState::Watching);
        case SendState::Submitted:
            return unlessSame(recorded, RentalState::Submitted);
        case SendState::TimedOut:
            return unlessSame(recorded, RentalState::TimedOut);
        case SendState::ReleaseFailed:
            return unlessSame(recorded, RentalState::ReleaseFailed);
        case SendState::Succeeded:
        case SendState::Failed:
            break;
    }
    return unlessSame(recorded, RentalState::Sent);  // the platform's final result
}

journal::RowChange rowChange(journal::RentalState recorded, const SendRecord& record) {
    return {stateAfterChange(recorded, record.state), {}, record.result};
}

bool stoppedByLimit(const SendRecord&) {
    return false;  // the send panel's limit is recorded by its row's state (timed out)
}

SendRecord resumedSendRecord(const journal::JournalEntry& entry) {
    SendRecord r = rentedRecord(entry.number, entry.project, entry.rentedAt);
    if (entry.state == RentalState::Submitted) r.state = kStateSubmitted;
    r.journalKey = entry.key;
    return r;
}

}  // namespace sending
