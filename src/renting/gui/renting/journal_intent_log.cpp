#include "renting/journal_intent_log.h"

#include "journal/rental_journal.h"

namespace renting {

JournalIntentLog::JournalIntentLog(std::shared_ptr<journal::RentalJournal> journal, QString user)
    : journal_(std::move(journal)), user_(std::move(user)) {}

kernel::Work<void> JournalIntentLog::record(const QString& key, const RentIntent& intent) {
    return journal_->recordIntent(key, user_, intent);
}

void JournalIntentLog::resolve(const QString& key, RentIntentOutcome outcome,
                               const QString& number) {
    journal_->resolveIntent(key, outcome, number);
}

}  // namespace renting
