#include "renting/closing.h"

namespace renting {

kernel::Work<void> giveBackEachForClosing(int count,
                                          std::function<kernel::Work<GiveBackOutcome>(int)> giveBackOne,
                                          int pauseMs, std::shared_ptr<ClosingTally> tally) {
    for (int i = 0; i < count; ++i) {
        if (tally->givingUp()) {
            tally->leftOpen += count - i;
            co_return;
        }
        const GiveBackOutcome outcome = co_await giveBackOne(i);
        if (outcome == GiveBackOutcome::Answered) tally->answered();
        if (outcome == GiveBackOutcome::NoAnswer) tally->noAnswer();
        co_await kernel::pause(pauseMs);
    }
}

}  // namespace renting
