#include "receive/channel23_acquisition.h"

#include "kernel/clock.h"
#include "net/text_routines.h"
#include "receive/channel23.h"
#include "renting/renting_notices.h"
#include "ui/ask.h"
#include "ui/message_box.h"

namespace receive {
namespace {
void addRented(const ReceiveChannel& channel, const Channel23RentOrder& order, const Channel23RentReply& rent,
               const renting::IntentKey& intentKey) {
    kernel::postTo(channel.rentals, [rental = newChannel23Rental(order.which, order.target, rent.number,
                                                                 kernel::clock().now()),
                                     intentKey, report = order.report](RentalList& list) {
        const quint64 key = list.add(rental);
        if (report) report->listed(key);
        renting::rentResolved(intentKey, rental.number);
    });
}

// Reads one rent answer: a number becomes a record ("成功" without a number adds nothing and says
// nothing). False on a refusal, which the caller shows. Called right after the answer, with no wait in
// between, so a stop cannot come between the answer and its row.
bool takeRentReply(const ReceiveChannel& channel, const Channel23RentOrder& order,
                   const renting::RentAnswer& answer) {
    const Channel23RentReply rent = readChannel23RentReply(answer.text);
    if (rent.success && !rent.number.isEmpty())
        addRented(channel, order, rent, answer.intentKey);
    else
        renting::rentResolved(answer.intentKey);
    return rent.success;
}

// The project as the user reads it in a notice: "[id]name".
renting::RentIntent intentOf(const Channel23RentOrder& order) {
    renting::RentIntent intent{channelNumber(order.which), order.target.id,
                               QStringLiteral("[%1]%2").arg(order.target.id, order.target.name), {}};
    intent.byUser = !order.report;
    intent.report = order.report;
    return intent;
}
}  // namespace

kernel::Work<void> rentChannel23Numbers(ReceiveChannel channel, Channel23RentOrder order) {
    if (!order.target.ok || order.count < 1) co_return;
    const QString url =
        channel23RentUrl(channel.access, order.which, order.target, order.filters, order.loopMode);
    if (url.isEmpty()) {
        // A listed project or filter that would add a pair to the request: nothing is given back or rented.
        co_await ui::ask(kRentValueRefused, ui::MsgIcon::Question);
        co_return;
    }
    co_await releaseAllListed(channel, order.listed);
    // Named, never a temporary inside the co_await expression (see kernel::onGui).
    const renting::RentIntent intent = intentOf(order);
    for (int i = 0; i < order.count; ++i) {
        if (i > 0) co_await kernel::pause(kRentPauseMs);
        const std::optional<renting::RentAnswer> reply =
            co_await renting::sendRent(channel.ledger, channel23Answer(url, wireOf(order.which).rentTimeout), intent);
        if (!reply) co_return;
        if (!takeRentReply(channel, order, *reply)) {
            if (order.report)
                order.report->ended(renting::OrderReport::End::Refused, ui::readReply(reply->text).text);
            else
                co_await ui::askReply(reply->text);
            co_return;
        }
    }
}

kernel::Work<void> rentChannel23GivenNumber(ReceiveChannel channel, Channel23RentOrder order) {
    const QString problem = specifiedNumberProblem(order.givenNumber);
    if (!problem.isEmpty()) {
        co_await ui::ask(problem);
        co_return;
    }
    if (!order.target.ok) co_return;
    const QString url = channel23GivenNumberUrl(channel.access, order.which, order.target, order.givenNumber);
    if (url.isEmpty()) {
        // A value that would add a pair to the request (a number such as "1380&yhj=01" set into the box,
        // or the project): nothing is given back or rented.
        if (net::holdsRequestSeparator(order.givenNumber))
            co_await ui::ask(kSpecifiedNumberMalformed);
        else
            co_await ui::ask(kRentValueRefused, ui::MsgIcon::Question);
        co_return;
    }
    co_await releaseAllListed(channel, order.listed);
    const renting::RentIntent intent = intentOf(order);
    const std::optional<renting::RentAnswer> reply =
        co_await renting::sendRent(channel.ledger, channel23Answer(url, wireOf(order.which).givenNumberTimeout), intent);
    if (!reply || takeRentReply(channel, order, *reply)) co_return;
    // Given back by the project id its rentals are given back with (channel 3: the bare id of the offer).
    const Rental typed = newChannel23Rental(order.which, order.target, order.givenNumber, kernel::clock().now());
    co_await renting::showTypedNumberRefusal(
        reply->text,
        channel.transport(channel.giveBackUrl(renting::GiveBack::Release, typed.projectId(), typed.number)));
}

}  // namespace receive
