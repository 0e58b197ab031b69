#include "renting/panel_set.h"

#include <QTimer>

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
    if (closing_) return;
    closing_ = std::make_unique<Closing>();
    closing_->done = std::move(done);
    QTimer::singleShot(deadlineMs_, this, [this] { report(nullptr); });
    QTimer::singleShot(deadlineMs_ / 3, this, [this] { startGivingBack(); });
    stopRenting([self = QPointer<PanelSet>(this)] {
        if (self) self->startGivingBack();
    });
}

namespace {
// One closing give-back, then its pause; how it settled goes to the set at once, so the deadline knows.
kernel::Work<GiveBackOutcome> giveBackAndTell(std::function<kernel::Work<GiveBackOutcome>()> giveBack,
                                              int pauseMs, QPointer<PanelSet> set,
                                              std::function<void(PanelSet&, GiveBackOutcome)> tell) {
    const GiveBackOutcome outcome = co_await giveBack();
    kernel::postTo(set, [tell, outcome](PanelSet& s) { tell(s, outcome); });
    co_await kernel::pause(pauseMs);
    co_return outcome;
}
}  // namespace

void PanelSet::startGivingBack() {
    if (!closing_ || closing_->givingBack || closing_->reported) return;
    closing_->givingBack = true;
    // Every list's snapshot now, in the panels' order: one queue for all of them.
    using One = std::function<kernel::Work<GiveBackOutcome>()>;
    std::vector<One> all;
    const QPointer<PanelSet> self(this);
    const auto tell = [](PanelSet& s, GiveBackOutcome outcome) { s.settled(outcome); };
    for (const Entry& e : panels_) {
        if (!e.object) continue;
        const ClosingGiveBack snapshot = e.panel->closingGiveBack();
        for (const auto& giveBack : snapshot.giveBacks)
            // What the panel shows meanwhile is held as long as the queue is.
            all.push_back([giveBack, pauseMs = snapshot.pauseMs, shown = snapshot.shownMeanwhile, self, tell] {
                return giveBackAndTell(giveBack, pauseMs, self, tell);
            });
    }
    closing_->total = static_cast<int>(all.size());
    auto tally = std::make_shared<ClosingTally>();
    std::function<kernel::Work<GiveBackOutcome>(int)> giveBackOne = [all](int i) { return all[i](); };
    tasks_.start(giveBackEachForClosing(closing_->total, std::move(giveBackOne), 0, tally), [this, tally] {
        // The outcomes posted by the give-backs were delivered before this call.
        report(tally.get());
    });
}

void PanelSet::settled(GiveBackOutcome outcome) {
    if (!closing_) return;
    if (outcome == GiveBackOutcome::Answered) ++closing_->answered;
    if (outcome == GiveBackOutcome::NoAnswer) ++closing_->unanswered;
    if (outcome == GiveBackOutcome::NotSent) ++closing_->notSent;
}

void PanelSet::report(const ClosingTally* finished) {
    if (!closing_ || closing_->reported) return;
    closing_->reported = true;
    ClosingTally tally;
    if (finished) {
        tally = *finished;
    } else {
        // The deadline: what has not settled by now stays open, the give-backs still under way included
        // (they run on to their answer, but nobody waits for it).
        if (!closing_->givingBack)
            for (const Entry& e : panels_)
                if (e.object) closing_->total += static_cast<int>(e.panel->closingGiveBack().giveBacks.size());
        tally.unanswered = closing_->unanswered;
        tally.leftOpen = closing_->total - closing_->answered - closing_->unanswered - closing_->notSent;
        tasks_.cancelAll();
    }
    if (closing_->done) closing_->done(tally);
}

}  // namespace renting
