#pragma once

#include <functional>
#include <memory>

#include "kernel/tasks.h"
#include "renting/closing_tally.h"
#include "renting/give_back.h"

namespace renting {

// How many closing give-backs are under way at once.
inline constexpr int kClosingGiveBacksAtOnce = 4;

// The one give-back loop of closing, shared by every list: calls `giveBackOne(i)` for i = 0 … count-1 in
// order, up to kClosingGiveBacksAtOnce side by side, each one's next `pauseMs` after it settled, and
// counts each outcome in `tally` as it settles. Once the tally gives up (two settled in a row without an
// answer), the rest are not sent and are counted in `tally->leftOpen` (their journal entries stay open
// for the next login). `giveBackOne` sends its request uncut and applies the outcome to its list.
kernel::Work<void> giveBackEachForClosing(int count,
                                          std::function<kernel::Work<GiveBackOutcome>(int)> giveBackOne,
                                          int pauseMs, std::shared_ptr<ClosingTally> tally);

}  // namespace renting
