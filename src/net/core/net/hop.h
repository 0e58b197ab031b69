#pragma once

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <optional>

#include "net/transfer.h"

// One exchange of a transfer: a request to one URL and its answer. Used by `transfer` only.
namespace net::detail {

// The end of the whole request; each phase's limit is cut to what is left of it.
class Deadline {
public:
    explicit Deadline(qint64 wholeMs) {
        if (wholeMs > 0) at_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(wholeMs);
    }
    // The limit of a phase of `phaseMs` (0 or below: none), never past the end; 0 means none at all.
    qint64 limitMs(int phaseMs) const {
        if (!at_) return phaseMs > 0 ? phaseMs : 0;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*at_ - std::chrono::steady_clock::now());
        const qint64 leftMs = std::max<qint64>(1, left.count());
        return phaseMs > 0 ? std::min<qint64>(phaseMs, leftMs) : leftMs;
    }
    bool passed() const { return at_ && std::chrono::steady_clock::now() >= *at_; }

private:
    std::optional<std::chrono::steady_clock::time_point> at_;
};

struct Hop {
    bool responded = false;
    // The request began to go to a peer that may pass it to the platform. False when the name could not
    // be resolved, no connection came about, or a proxy refused it with its own 407 (it forwards nothing
    // then); a stall or cut after the first byte went out leaves it true.
    bool sent = false;
    TransferFailure failure = TransferFailure::None;
    int status = 0;
    QByteArray headers;
    QByteArray body;
};

// Sends the request to `wire` (through the environment's proxy, if one applies) and reads the final
// answer, with `limits` as phase and stall limits and `deadline` as the end of the whole request.
Awaitable<Hop> performOne(const QByteArray& method, const WireUrl& wire, const Transfer& transfer,
                          bool withBody, const TimeoutSet& limits, const Deadline& deadline);

}  // namespace net::detail
