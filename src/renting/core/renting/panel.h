#pragma once

#include <QList>
#include <functional>
#include <memory>

#include "kernel/tasks.h"
#include "renting/give_back.h"
#include "renting/ledger.h"

namespace renting {

// A panel's give-back at closing, taken on the GUI thread as a value: one workflow per listed number, in
// list order, each sending its request uncut and settling its own row; the pause between them; and what
// is held while they run (the panel's progress text).
struct ClosingGiveBack {
    QList<std::function<kernel::Work<GiveBackOutcome>()>> giveBacks;
    int pauseMs = 200;
    std::shared_ptr<const void> shownMeanwhile;
};

// What every renting panel (the receive channels, the send panel) offers closing and the composition
// root. Implemented by the panel's controller, a QObject living on the GUI thread; every call is made
// there.
class Panel {
public:
    // Asks the panel's running workflows (its renting run, a give-back, a submit) to end: a rent request
    // in flight runs to its answer and its number is listed. `whenStopped` runs once none runs (at once if
    // none does).
    virtual void stopRenting(std::function<void()> whenStopped) = 0;
    // Ends the panel's endless loops (pollers) at once.
    virtual void stopBackground() = 0;
    // The numbers closing gives back, as they are listed now.
    virtual ClosingGiveBack closingGiveBack() const = 0;
    // The session the panel is added to hands over its ledger once: every rent of the panel is written
    // down and guarded there from then on.
    virtual void keepIn(const Ledger& ledger) = 0;
    // Which panel the ledger's intents name (renting::kSendPanel, or the receive channel's number).
    virtual int panelNumber() const = 0;
    // A line in the panel's log box (a rent held back by a spending guard); panels without one ignore it.
    virtual void logLine(const QString& text) = 0;

protected:
    ~Panel() = default;
};

}  // namespace renting
