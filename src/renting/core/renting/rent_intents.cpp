#include "renting/rent_intents.h"

#include <QUuid>

#include "renting/login_slot.h"

namespace renting {
namespace {
LoginSlot<RentIntentLog>& logSlot() {
    static LoginSlot<RentIntentLog> slot;
    return slot;
}

std::shared_ptr<RentIntentLog> rentIntentLog() {
    return logSlot().get();
}
}  // namespace

void setRentIntentLog(std::shared_ptr<RentIntentLog> log) {
    logSlot().set(std::move(log));
}

void dropRentIntentLog(const RentIntentLog* log) {
    logSlot().drop(log);
}

kernel::Work<QString> writeRentIntent(RentIntent intent) {
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const std::shared_ptr<RentIntentLog> log = rentIntentLog();
    if (log) co_await log->record(key, intent);
    co_return key;
}

void resolveRentIntent(const QString& key, RentIntentOutcome outcome, const QString& number) {
    if (const std::shared_ptr<RentIntentLog> log = rentIntentLog()) log->resolve(key, outcome, number);
}

}  // namespace renting
