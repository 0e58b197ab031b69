#include "journal/recovery.h"

namespace journal {

RecoveryPlan planRecovery(const QList<JournalEntry>& open, const QString& user, const QDateTime& now) {
    RecoveryPlan plan;
    for (const JournalEntry& entry : open) {
        if (entry.user != user || !isOpen(entry.state)) continue;
        const qint64 age = entry.rentedAt.isValid() ? entry.rentedAt.secsTo(now) : -1;
        const bool young = age >= 0 && age < kResumeWindowSeconds;
        // A give-back that failed was meant to end the rental: it is tried again, whatever its age.
        const bool resume = young && entry.state != RentalState::ReleaseFailed;
        (resume ? plan.resume : plan.release).append(entry);
    }
    return plan;
}

}  // namespace journal
