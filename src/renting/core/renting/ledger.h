#pragma once

#include <QString>
#include <memory>

#include "renting/rent_intent.h"
#include "renting/spending_guard.h"

namespace renting {

// What one login's renting is written in and judged by: its rent intents' log and its spending guard.
// The login's renting::Session makes it and hands it to every panel it holds; each rent workflow takes a
// copy, so a request still in flight when the window goes keeps them alive until its answer is written.
// An empty ledger (a panel that belongs to no session) writes nothing down and guards nothing. Any thread.
struct Ledger {
    std::shared_ptr<RentIntentLog> intents;
    std::shared_ptr<SpendingGuard> guard;
};

// A rent intent written down: its key, and the log its answer is resolved in.
struct IntentKey {
    QString key;
    std::shared_ptr<RentIntentLog> log;
};

}  // namespace renting
