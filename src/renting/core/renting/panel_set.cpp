#include "renting/panel_set.h"

#include "renting/closing.h"

namespace renting {

kernel::Work<void> givePanelBackForClosing(QPointer<QObject> object, const Panel* panel,
                                           std::shared_ptr<ClosingTally> tally) {
    const auto take = [panel](QObject&) { return panel->closingGiveBack(); };
    const ClosingGiveBack snapshot = co_await kernel::onGui(object, take);
    // Named, never a temporary inside the co_await expression: the compiler would destroy its captures
    // twice there.
    std::function<kernel::Work<GiveBackOutcome>(int)> giveBackOne = [snapshot](int i) {
        return snapshot.giveBacks[i]();
    };
    co_await giveBackEachForClosing(static_cast<int>(snapshot.giveBacks.size()), std::move(giveBackOne),
                                    snapshot.pauseMs, std::move(tally));
}

PanelSet::PanelSet(QObject* parent) : QObject(parent) {}

void PanelSet::stopRenting(std::function<void()> whenAllStopped) {
    // Every panel stops at once; the last one to end lets the caller go on.
    auto waiting = std::make_shared<int>(static_cast<int>(panels_.size()) + 1);
    auto oneStopped = [waiting, whenAllStopped = std::move(whenAllStopped)] {
        if (--*waiting == 0 && whenAllStopped) whenAllStopped();
    };
    for (const Entry& e : panels_) {
        if (e.object)
            e.panel->stopRenting(oneStopped);
        else
            oneStopped();
    }
    oneStopped();
}

void PanelSet::stopBackground() {
    for (const Entry& e : panels_)
        if (e.object) e.panel->stopBackground();
}

void PanelSet::close(std::function<void(const ClosingTally&)> done) {
    stopRenting([this, done = std::move(done)] {
        auto tally = std::make_shared<ClosingTally>();
        tasks_.start(giveEveryListBack(panels_, tally), [tally, done] {
            // The outcomes posted by the give-backs were delivered before this call.
            if (done) done(*tally);
        });
    });
}

kernel::Work<void> PanelSet::giveEveryListBack(std::vector<Entry> panels, std::shared_ptr<ClosingTally> tally) {
    for (const Entry& e : panels) co_await givePanelBackForClosing(e.object, e.panel, tally);
}

}  // namespace renting
