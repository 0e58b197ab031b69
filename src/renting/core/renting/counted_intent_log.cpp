#include "renting/counted_intent_log.h"

#include "kernel/clock.h"

namespace renting {
namespace {
kernel::Work<void> nothingToWrite() {
    co_return;
}
}  // namespace

CountedIntentLog::CountedIntentLog(std::shared_ptr<RentIntentLog> next,
                                   std::shared_ptr<SpendingGuard> guard)
    : next_(std::move(next)), guard_(std::move(guard)) {}

kernel::Work<void> CountedIntentLog::record(const QString& key, const RentIntent& intent) {
    const QDate day = (intent.sentAt.isValid() ? intent.sentAt : kernel::clock().now()).date();
    {
        std::lock_guard lock(mutex_);
        sentDays_.insert(key, day);
    }
    // Counted before it is written, so no other panel's request can slip past the limit meanwhile.
    guard_->rentCounted(day);
    return next_ ? next_->record(key, intent) : nothingToWrite();
}

void CountedIntentLog::resolve(const QString& key, RentIntentOutcome outcome, const QString& number) {
    QDate day;
    {
        std::lock_guard lock(mutex_);
        day = sentDays_.take(key);
    }
    // Refused or never sent: the platform rented nothing. A lost answer stays counted: it may have rented
    // one.
    const bool rentedNothing = outcome == RentIntentOutcome::Refused || outcome == RentIntentOutcome::NotSent;
    if (day.isValid() && rentedNothing) guard_->rentUncounted(day);
    if (next_) next_->resolve(key, outcome, number);
}

}  // namespace renting
