#include "renting/closing.h"

#include <algorithm>
#include <vector>

#include <boost/asio/experimental/awaitable_operators.hpp>

namespace renting {
namespace {

// What the side-by-side give-backs of one loop share; they all run on the I/O thread.
struct Queue {
    int count = 0;
    int next = 0;
    std::function<kernel::Work<GiveBackOutcome>(int)> giveBackOne;
    int pauseMs = 0;
    std::shared_ptr<ClosingTally> tally;
};

// Takes the next give-back until none is left or the tally gave up.
kernel::Work<void> giveBackInTurn(std::shared_ptr<Queue> q) {
    while (q->next < q->count && !q->tally->givingUp()) {
        const int i = q->next++;
        const GiveBackOutcome outcome = co_await q->giveBackOne(i);
        if (outcome == GiveBackOutcome::Answered) q->tally->answered();
        if (outcome == GiveBackOutcome::NoAnswer) q->tally->noAnswer();
        co_await kernel::pause(q->pauseMs);
    }
}

}  // namespace

kernel::Work<void> giveBackEachForClosing(int count,
                                          std::function<kernel::Work<GiveBackOutcome>(int)> giveBackOne,
                                          int pauseMs, std::shared_ptr<ClosingTally> tally) {
    using namespace boost::asio::experimental::awaitable_operators;
    auto q = std::make_shared<Queue>(Queue{count, 0, std::move(giveBackOne), pauseMs, tally});
    // Up to four give-backs side by side: each takes the next one when its own has settled.
    static_assert(kClosingGiveBacksAtOnce == 4, "one case per give-back under way at once");
    switch (std::clamp(count, 0, kClosingGiveBacksAtOnce)) {
        case 0:
            break;
        case 1:
            co_await giveBackInTurn(q);
            break;
        case 2:
            co_await (giveBackInTurn(q) && giveBackInTurn(q));
            break;
        case 3:
            co_await (giveBackInTurn(q) && giveBackInTurn(q) && giveBackInTurn(q));
            break;
        default:
            co_await (giveBackInTurn(q) && giveBackInTurn(q) && giveBackInTurn(q) && giveBackInTurn(q));
            break;
    }
    tally->leftOpen += q->count - q->next;
}

}  // namespace renting
