#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <memory>
#include <mutex>

#include "renting/rent_intent.h"
#include "renting/spending_guard.h"

namespace renting {

// Every rent request of the signed-in user counted by the spending guards as it is written down, and
// uncounted when the platform answered it without a number; the requests themselves go on to `next`.
// Any thread.
class CountedIntentLog : public RentIntentLog {
public:
    CountedIntentLog(std::shared_ptr<RentIntentLog> next, std::shared_ptr<SpendingGuard> guard);
    kernel::Work<void> record(const QString& key, const RentIntent& intent) override;
    void resolve(const QString& key, RentIntentOutcome outcome, const QString& number) override;

private:
    const std::shared_ptr<RentIntentLog> next_;
    const std::shared_ptr<SpendingGuard> guard_;
    std::mutex mutex_;
    QHash<QString, QDate> sentDays_;  // of the requests not answered yet
};

}  // namespace renting
