#pragma once

#include <QString>
#include <memory>

#include "kernel/rent_intent.h"
#include "kernel/tasks.h"

namespace kernel {

// Set at login, cleared when the window goes; none is set in between (then intents are not kept).
void setRentIntentLog(std::shared_ptr<RentIntentLog> log);

// Writes the intent and resumes once it is stored, so a crash after the request leaves it behind; gives
// the key its answer resolves.
Work<QString> writeRentIntent(RentIntent intent);
// Any thread. A Rented outcome is resolved where the number is listed, after its row was recorded.
void resolveRentIntent(const QString& key, RentIntentOutcome outcome, const QString& number = {});

}  // namespace kernel
