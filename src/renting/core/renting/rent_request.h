#pragma once

#include "kernel/tasks.h"
#include "net/http_request.h"
#include "net/platform_answer.h"
#include "renting/ledger.h"
#include "renting/rent_intent.h"
#include "renting/spending_guard.h"

namespace renting {

// What came of a rent request: the platform's answer, or the spending guards' verdict that kept it from
// going out (then nothing was sent, and the panel's log box and a message have told why).
struct RentRequestResult {
    net::TextAnswer answer;
    SpendingVerdict heldBack;  // Kind::Go when the request was sent
    bool sent() const { return heldBack.kind == SpendingVerdict::Kind::Go; }
};

// Every rent request of every panel passes through here, and only here: a run's rent and a typed number
// (channel 1, channels 2 and 3, the send panel, through sendRent) and the poller's rent-again after an
// SMS. `intent` says which panel rents for which project; its sentAt is when the request goes out. The
// ledger's spending guard is asked first (the intent is written down, and counted, by then). The request is
// made uncut: a stop never cuts it, since its answer may carry a number the platform charged.
kernel::Work<RentRequestResult> requestRent(Ledger ledger, RentIntent intent,
                                            kernel::Work<net::TextAnswer> request);

// A rent request that cannot have reached the platform (no name, no connection, a proxy's refusal): it
// rented nothing, and is neither an unanswered rent nor counted as one.
inline bool rentNeverSent(const net::TextAnswer& answer) {
    return net::neverReachedPlatform(answer);
}

// A rent answer that did not come whole although the request may have reached the platform: none at all,
// or one cut short (its number may be cut too).
inline bool rentAnswerLost(const net::TextAnswer& answer) {
    return !net::platformAnswered(answer) && !rentNeverSent(answer);
}

}  // namespace renting
