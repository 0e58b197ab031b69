#include "receive/rent_run.h"

#include <QCoreApplication>

#include "kernel/waiting.h"
#include "kernel/workers.h"

namespace receive {

void RentRun::start(const ReceiveChannel& channel, std::function<void(const std::atomic<bool>& stop)> work) {
    auto state = std::make_shared<State>();
    state_ = state;
    runWithControlsDisabled(channel, [state, work = std::move(work)] {
        work(state->stop);
        state->done = true;
    });
}

bool RentRun::running() const {
    return state_ && !state_->done;
}

void RentRun::stop(int timeoutMs) {
    if (!running()) return;
    state_->stop = true;
    kernel::pumpUntil([state = state_] { return state->done.load(); }, timeoutMs);
    // The run's last rows were posted before it ended.
    QCoreApplication::processEvents();
}

bool pauseUnlessStopped(int ms, const std::atomic<bool>& stop) {
    constexpr int kStepMs = 50;
    for (int waited = 0; waited < ms; waited += kStepMs) {
        if (stop) return false;
        kernel::delayPumping(qMin(kStepMs, ms - waited));
    }
    return !stop;
}

}  // namespace receive
