#include "receive/channel23.h"

#include "net/fetch_url.h"
#include "net/http_request.h"
#include "net/reply_encoding.h"
#include "renting/renting_notices.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"

namespace receive {
kernel::Work<net::TextAnswer> channel23Answer(QString url, int timeoutSeconds) {
    const net::FetchAnswer a = co_await net::fetchAnswer(std::move(url), timeoutSeconds);
    co_return net::TextAnswer{net::fromUtf8OrGbk(a.body), a.answered, a.failure, a.neverSent};
}

namespace {

ReuseReply readChannel23RentAgain(const net::TextAnswer& answer) {
    return ReuseReply{reuseOutcome(answer.text), readChannel23RentReply(answer.text).number};
}
}  // namespace

kernel::Work<QString> channel23Get(QString url, int timeoutSeconds) {
    co_return net::fromUtf8OrGbk(co_await net::fetchUrl(std::move(url), timeoutSeconds));
}

ReceiveChannel channel23ReceiveChannel(Channel23 which, receive::Channel23Panel* panel, RentalList* rentals,
                                       const kernel::PlatformAccess& access) {
    const Channel23Wire& wire = wireOf(which);
    ReceiveChannel c;
    c.panel = channelNumber(which);
    c.root = panel;
    c.list = panel->numbers;
    c.rentals = rentals;
    c.controls =
        which == Channel23::Two ? receive::Channel2Panel::actionControls() : receive::Channel3Panel::actionControls();
    c.access = access;
    c.serviceAddress = serviceAddress(access, which);
    c.releasePath = wire.releasePath;
    c.blacklistPath = wire.blacklistPath;
    c.transport = [timeout = wire.giveBackTimeout](QString url) {
        return channel23Answer(std::move(url), timeout);
    };
    c.menuTitle =
        which == Channel23::Two ? QStringLiteral("取号功能qudao") : QStringLiteral("取号功能qudao专属");
    return c;
}

PollRules channel23PollRules(Channel23 which, const kernel::PlatformAccess& access) {
    const Channel23Wire& wire = wireOf(which);
    PollRules rules;
    rules.watches = [which](const Rental& r) { return isPolledRow(which, r.projectRef, r.price); };
    rules.fetch = [timeout = wire.fetchTimeout](QString url) {
        return channel23Get(std::move(url), timeout);
    };
    // A row whose values would bend the request gives no URL, and is not rented again.
    rules.rentAgainUrl = [which, access](const Rental& r) {
        return channel23GivenNumberUrl(access, which,
                                       reuseTarget(which, r.projectRef, r.projectName, r.price), r.number);
    };
    rules.rentAgainTransport = [timeout = wire.givenNumberTimeout](QString url) {
        return channel23Answer(std::move(url), timeout);
    };
    rules.readRentAgain = readChannel23RentAgain;
    rules.reuseAttempts = kChannel23ReuseAttempts;
    rules.reusePauseMs = kChannel23ReusePauseMs;
    rules.passPauseMs = kChannel23PassPauseMs;
    return rules;
}

}  // namespace receive
