#include "receive/channel23.h"

#include "net/fetch_url.h"
#include "net/http_request.h"
#include "net/reply_encoding.h"
#include "receive/renting_notices.h"
#include "ui/channel2_panel.h"
#include "ui/channel3_panel.h"

namespace receive {
kernel::Work<net::TextAnswer> markerAnswer(QString url, int timeoutSeconds) {
    const net::FetchAnswer a = co_await net::fetchAnswer(std::move(url), timeoutSeconds);
    co_return net::TextAnswer{net::fromUtf8OrGbk(a.body), a.answered, a.failure};
}

namespace {

kernel::Work<ReuseReply> markerRentAgain(MarkerChannel which, kernel::PlatformAccess access,
                                         int timeoutSeconds, Rental rental) {
    const RentTarget target = reuseTarget(which, rental.projectRef, rental.projectName, rental.price);
    const QString url = markerGivenNumberUrl(access, which, target, rental.number);
    // A row whose values would bend the request is not rented again: the re-use fails.
    if (url.isEmpty()) co_return ReuseReply{ReuseOutcome::Failed, QString()};
    const net::TextAnswer answer = co_await markerAnswer(url, timeoutSeconds);
    co_return ReuseReply{reuseOutcome(answer.text), readMarkerRentReply(answer.text).number,
                         rentAnswerLost(answer)};
}
}  // namespace

kernel::Work<QString> markerGet(QString url, int timeoutSeconds) {
    co_return net::fromUtf8OrGbk(co_await net::fetchUrl(std::move(url), timeoutSeconds));
}

ReceiveChannel markerReceiveChannel(MarkerChannel which, ui::MarkerChannelPanel* panel, RentalList* rentals,
                                    const kernel::PlatformAccess& access) {
    const MarkerChannelWire& wire = wireOf(which);
    ReceiveChannel c;
    c.panel = channelNumber(which);
    c.root = panel;
    c.list = panel->numbers;
    c.rentals = rentals;
    c.controls = which == MarkerChannel::Two ? ui::Channel2Panel::actionControls()
                                             : ui::Channel3Panel::actionControls();
    c.access = access;
    c.serviceAddress = serviceAddress(access, which);
    c.releasePath = wire.releasePath;
    c.blacklistPath = wire.blacklistPath;
    c.transport = [timeout = wire.giveBackTimeout](QString url) {
        return markerAnswer(std::move(url), timeout);
    };
    c.menuTitle =
        which == MarkerChannel::Two ? QStringLiteral("取号功能qudao") : QStringLiteral("取号功能qudao专属");
    return c;
}

PollRules markerPollRules(MarkerChannel which, const kernel::PlatformAccess& access) {
    const MarkerChannelWire& wire = wireOf(which);
    PollRules rules;
    rules.watches = [which](const Rental& r) { return isPolledRow(which, r.projectRef, r.price); };
    rules.fetch = [timeout = wire.fetchTimeout](QString url) { return markerGet(std::move(url), timeout); };
    rules.rentAgain = [which, access, timeout = wire.givenNumberTimeout](Rental r) {
        return markerRentAgain(which, access, timeout, std::move(r));
    };
    rules.reuseAttempts = kMarkerReuseAttempts;
    rules.reusePauseMs = kMarkerReusePauseMs;
    rules.passPauseMs = kMarkerPassPauseMs;
    return rules;
}

}  // namespace receive
