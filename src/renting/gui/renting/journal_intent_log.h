#pragma once

#include <QString>
#include <memory>

#include "renting/rent_intents.h"

namespace journal {
class RentalJournal;
}

namespace renting {

// The signed-in user's rent requests, written into the rental journal. Shares the journal, so a request
// still in flight when the window goes keeps it alive until its answer is written.
class JournalIntentLog : public RentIntentLog {
public:
    JournalIntentLog(std::shared_ptr<journal::RentalJournal> journal, QString user);
    kernel::Work<void> record(const QString& key, const RentIntent& intent) override;
    void resolve(const QString& key, RentIntentOutcome outcome, const QString& number) override;

private:
    const std::shared_ptr<journal::RentalJournal> journal_;
    const QString user_;
};

}  // namespace renting
