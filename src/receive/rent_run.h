#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "receive/receive_channel.h"

namespace receive {

// One renting run of a channel on a one-off worker, which can be asked to end. The run looks at its stop
// flag between attempts and during its pauses; a rent request in flight is never cut, because the
// platform may already have rented the number: its answer still puts the number in the list, so that
// closing gives it back.
class RentRun {
public:
    // Starts `work` with the channel's control group disabled (runWithControlsDisabled). GUI thread.
    void start(const ReceiveChannel& channel, std::function<void(const std::atomic<bool>& stop)> work);
    bool running() const;
    // Asks the run to end and waits, events flowing, until it has (at most `timeoutMs`); what it posted
    // is delivered before this returns. GUI thread.
    void stop(int timeoutMs = 20000);

private:
    struct State {
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
    };
    std::shared_ptr<State> state_;
};

// Waits `ms` (through the clock) in short steps; returns false as soon as `stop` turns true.
bool pauseUnlessStopped(int ms, const std::atomic<bool>& stop);

}  // namespace receive
