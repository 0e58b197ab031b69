#include "renting/rent_intents.h"

#include <QUuid>
#include <boost/asio/post.hpp>

namespace renting {

kernel::Work<IntentKey> writeRentIntent(Ledger ledger, RentIntent intent) {
    const IntentKey written{QUuid::createUuid().toString(QUuid::WithoutBraces), ledger.intents};
    const std::shared_ptr<RentIntentLog> log = ledger.intents;
    if (!log) co_return written;
    auto initiate = [log, key = written.key, intent](auto handler) {
        auto shared = std::make_shared<decltype(handler)>(std::move(handler));
        log->record(key, intent,
                    [shared] { boost::asio::post(net::io(), [shared]() mutable { (*shared)(); }); });
    };
    co_await boost::asio::async_initiate<decltype(boost::asio::use_awaitable), void()>(
        std::move(initiate), boost::asio::use_awaitable);
    co_return written;
}

void resolveRentIntent(const IntentKey& key, RentIntentOutcome outcome, const QString& number) {
    if (key.log) key.log->resolve(key.key, outcome, number);
}

}  // namespace renting
