#include "renting/rent_intents.h"

#include <QUuid>

namespace renting {

kernel::Work<IntentKey> writeRentIntent(Ledger ledger, RentIntent intent) {
    const IntentKey written{QUuid::createUuid().toString(QUuid::WithoutBraces), ledger.intents};
    if (ledger.intents) co_await ledger.intents->record(written.key, intent);
    co_return written;
}

void resolveRentIntent(const IntentKey& key, RentIntentOutcome outcome, const QString& number) {
    if (key.log) key.log->resolve(key.key, outcome, number);
}

}  // namespace renting
