#pragma once

#include <QString>
#include <memory>

#include "kernel/tasks.h"
#include "renting/rent_intent.h"

namespace renting {

// Set at login; none is set before (then intents are not kept).
void setRentIntentLog(std::shared_ptr<RentIntentLog> log);
// Clears the log when it is still `log`, as the window that set it goes.
void dropRentIntentLog(const RentIntentLog* log);

// Writes the intent and resumes once it is stored, so a crash after the request leaves it behind; gives
// the key its answer resolves.
kernel::Work<QString> writeRentIntent(RentIntent intent);
// Any thread. A Rented outcome is resolved where the number is listed, after its row was recorded.
void resolveRentIntent(const QString& key, RentIntentOutcome outcome, const QString& number = {});

}  // namespace renting
