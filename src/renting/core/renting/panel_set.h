#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "kernel/tasks.h"
#include "renting/closing_tally.h"
#include "renting/panel.h"

namespace renting {

// One panel's closing give-back: takes its snapshot on the GUI thread (the workflow ends there when
// `object` is gone) and gives it back through the one loop of closing, counted in `tally`.
kernel::Work<void> givePanelBackForClosing(QPointer<QObject> object, const Panel* panel,
                                           std::shared_ptr<ClosingTally> tally);

// The renting panels of the window, handed over once in their closing order. Closing and the other ends
// of a session go through here, so none of them names a panel. GUI thread.
class PanelSet : public QObject {
    Q_OBJECT
public:
    explicit PanelSet(QObject* parent = nullptr);

    // Appends a panel; `P` is a QObject and a Panel.
    template <typename P>
    void add(P* panel) {
        panels_.push_back({QPointer<QObject>(panel), panel});
    }

    // Stops every panel's renting (each after its request in flight); `whenAllStopped` runs once all have
    // ended (at once when none runs).
    void stopRenting(std::function<void()> whenAllStopped);
    void stopBackground();
    // Closing: stops every panel's renting, and only when all have ended gives the lists back in their
    // order, with one tally (two give-backs in a row without an answer and the rest are left open).
    // `done` runs on the GUI thread with the tally once the last give-back settled. Nothing waits for a
    // person meanwhile.
    void close(std::function<void(const ClosingTally&)> done);

private:
    struct Entry {
        QPointer<QObject> object;
        Panel* panel;
    };
    static kernel::Work<void> giveEveryListBack(std::vector<Entry> panels, std::shared_ptr<ClosingTally> tally);

    std::vector<Entry> panels_;
    kernel::Tasks tasks_{this};
};

}  // namespace renting
