#pragma once

#include <QString>

#include "kernel/tasks.h"
#include "renting/ledger.h"
#include "renting/rent_intent.h"

namespace renting {

// Writes the intent into the ledger's log and resumes once it is stored, so a crash after the request
// leaves it behind; gives the key its answer resolves.
kernel::Work<IntentKey> writeRentIntent(Ledger ledger, RentIntent intent);
// Any thread. A Rented outcome is resolved where the number is listed, after its row was recorded.
void resolveRentIntent(const IntentKey& key, RentIntentOutcome outcome, const QString& number = {});

}  // namespace renting
