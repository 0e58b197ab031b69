#include "net/blocking.h"
#include "receive/marker_channel.h"

#include "net/fetch_url.h"
#include "net/gbk.h"
#include "net/http_request.h"
#include "ui/channel2_panel.h"
#include "ui/channel3_panel.h"

namespace receive {

QString markerGet(const QString& url, int timeoutSeconds) {
    return net::fromGbk(net::blocking::fetchUrl(url, timeoutSeconds));
}

ReceiveChannel markerReceiveChannel(MarkerChannel which, ui::MarkerChannelPanel* panel, RentalList* rentals,
                                    const kernel::PlatformAccess& access) {
    const MarkerChannelWire& wire = wireOf(which);
    ReceiveChannel c;
    c.root = panel;
    c.list = panel->numbers;
    c.rentals = rentals;
    c.controls = which == MarkerChannel::Two ? ui::Channel2Panel::actionControls()
                                             : ui::Channel3Panel::actionControls();
    c.access = access;
    c.serviceAddress = serviceAddress(access, which);
    c.releasePath = wire.releasePath;
    c.blacklistPath = wire.blacklistPath;
    c.transport = [timeout = wire.giveBackTimeout](const QString& url) {
        const net::FetchAnswer a = net::blocking::fetchAnswer(url, timeout);
        return net::TextAnswer{net::fromGbk(a.body), a.answered, a.failure};
    };
    c.selectedActionOnWorker = true;
    c.menuTitle =
        which == MarkerChannel::Two ? QStringLiteral("取号功能qudao") : QStringLiteral("取号功能qudao专属");
    return c;
}

PollRules markerPollRules(MarkerChannel which, const kernel::PlatformAccess& access) {
    const MarkerChannelWire& wire = wireOf(which);
    PollRules rules;
    rules.watches = [which](const Rental& r) { return isPolledRow(which, r.projectRef, r.price); };
    rules.fetch = [timeout = wire.fetchTimeout](const QString& url) { return markerGet(url, timeout); };
    rules.rentAgain = [which, access, timeout = wire.givenNumberTimeout](const Rental& r) {
        const RentTarget target = reuseTarget(which, r.projectRef, r.projectName, r.price);
        const QString reply = markerGet(markerGivenNumberUrl(access, which, target, r.number), timeout);
        return ReuseReply{reuseOutcome(reply), readMarkerRentReply(reply).number};
    };
    rules.reuseAttempts = kMarkerReuseAttempts;
    rules.reusePauseMs = kMarkerReusePauseMs;
    rules.passPauseMs = kMarkerPassPauseMs;
    return rules;
}

}  // namespace receive
