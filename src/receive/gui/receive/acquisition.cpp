#include "receive/acquisition.h"

#include "kernel/clock.h"
#include "net/endpoints.h"
#include "net/http_request.h"
#include "receive/channel23_wire.h"
#include "receive/loop_mode.h"
#include "receive/rent_wire.h"
#include "renting/renting_notices.h"
#include "ui/ask.h"
#include "ui/message_box.h"

namespace receive {
namespace {
const QString kRentPath = net::endpoint(net::Api::Rent).path;

void addRented(const ReceiveChannel& channel, const RentReply& reply, const QString& projectId,
               const renting::IntentKey& intentKey, std::shared_ptr<renting::OrderReport> report) {
    kernel::postTo(channel.rentals, [rental = newRental(reply, projectId, kernel::clock().now()), intentKey,
                                     report = std::move(report)](RentalList& list) {
        const quint64 key = list.add(rental);
        if (report) report->listed(key);
        renting::rentResolved(intentKey, rental.number);
    });
}

// Reads one rent answer; its intent is resolved by the row it lists, or as refused.
RentReply takeRentAnswer(const ReceiveChannel& channel, const renting::RentAnswer& answer,
                         const QString& projectId, const std::shared_ptr<renting::OrderReport>& report = {}) {
    const RentReply rent = parseRentReply(answer.text);
    if (rent.ok)
        addRented(channel, rent, projectId, answer.intentKey, report);
    else
        renting::rentResolved(answer.intentKey);
    return rent;
}

}  // namespace

kernel::Work<void> acquireNumbers(ReceiveChannel channel, RentOrder order) {
    if (order.projectId.isEmpty()) co_return;
    co_await releaseAllListed(channel, order.listed);
    if (order.count < 1) {
        // The click still gives the list back; then it says what is missing instead of renting nothing.
        co_await ui::ask(renting::kRentCountMissing, ui::MsgIcon::Question);
        co_return;
    }
    const renting::RentFilters filters = renting::rentFilters(order.filters);
    const int count = qMin(order.count, kMaxRentCount);
    // Named, never a temporary inside the co_await expression (see kernel::onGui).
    renting::RentIntent intent{channel.panel, order.projectId, {}, {}};
    intent.byUser = !order.report;
    intent.report = order.report;
    for (int attempt = 0; attempt < count; ++attempt) {
        const std::optional<renting::RentAnswer> answer =
            co_await renting::sendRent(channel.ledger, net::getAnswer(channel.access.url(
                                           order.rentAddress, kRentPath,
                                           renting::rentParams(order.projectId, filters, receiveLoopMode()))),
                                       intent);
        if (!answer) co_return;
        if (takeRentAnswer(channel, *answer, order.projectId, order.report).refused) {
            // The user reads the refusal; the run does not go on behind the message by itself.
            if (order.report)
                order.report->ended(renting::OrderReport::End::Refused, ui::readReply(answer->text).text);
            else
                co_await ui::askReply(answer->text);
            co_return;
        }
        co_await kernel::pause(kRentPauseMs);
    }
}

kernel::Work<void> acquireSpecifiedNumber(ReceiveChannel channel, RentOrder order) {
    if (order.projectId.isEmpty() || order.specifiedNumber.isEmpty()) co_return;
    const QString url = numberRequestUrl(channel.access, order.rentAddress, kRentPath, order.projectId,
                                         order.specifiedNumber);
    if (url.isEmpty()) {
        // A number set into the box that would add a pair to the request: nothing is given back or rented.
        co_await ui::ask(kSpecifiedNumberMalformed);
        co_return;
    }
    co_await releaseAllListed(channel, order.listed);
    const renting::RentIntent intent{channel.panel, order.projectId, {}, {}};
    const std::optional<renting::RentAnswer> answer = co_await renting::sendRent(channel.ledger, net::getAnswer(url), intent);
    if (!answer) co_return;
    const RentReply rent = takeRentAnswer(channel, *answer, order.projectId);
    if (rent.ok || !rent.refused) co_return;
    co_await renting::showTypedNumberRefusal(
        answer->text, channel.transport(channel.giveBackUrl(renting::GiveBack::Release, order.projectId,
                                                            order.specifiedNumber)));
}

}  // namespace receive
