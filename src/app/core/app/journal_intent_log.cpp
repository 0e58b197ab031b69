#include "app/journal_intent_log.h"

#include "journal/rental_journal.h"

namespace app {

JournalIntentLog::JournalIntentLog(std::shared_ptr<journal::RentalJournal> journal, QString user)
    : journal_(std::move(journal)), user_(std::move(user)) {}

kernel::Work<void> JournalIntentLog::record(const QString& key, const renting::RentIntent& intent) {
    return journal_->recordIntent(key, user_, intent);
}

void JournalIntentLog::resolve(const QString& key, renting::RentIntentOutcome outcome,
                               const QString& number) {
    journal_->resolveIntent(key, outcome, number);
}

}  // namespace app
