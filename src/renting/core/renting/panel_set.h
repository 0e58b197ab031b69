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

// How long closing takes at most, from its start to the moment it reports, whatever each give-back or a
// rent still in flight does.
inline constexpr int kClosingDeadlineMs = 30000;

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
    // Closing: stops every panel's renting and gives the lists back in their order, a few side by side,
    // with one tally (two give-backs in a row without an answer and the rest are left open). The lists go
    // back once every run has ended, or a third of the deadline after the start, whichever comes first:
    // a rent whose answer trickles holds no give-back, and the number it may bring stays open in the
    // journal. `done` runs on the GUI thread with the tally once the last give-back settled, or at the
    // deadline, whichever comes first; then every number not given back by then is counted left open
    // (the journal gives it back at the next login). Nothing waits for a person meanwhile.
    void close(std::function<void(const ClosingTally&)> done);
    // The deadline of close(), kClosingDeadlineMs unless a test makes it shorter.
    void setClosingDeadline(int ms) { deadlineMs_ = ms; }

private:
    struct Entry {
        QPointer<QObject> object;
        Panel* panel;
    };
    // What one closing learns on the GUI thread: the give-backs taken, and how each settled.
    struct Closing {
        std::function<void(const ClosingTally&)> done;
        bool givingBack = false;
        bool reported = false;
        int total = 0;
        int answered = 0;
        int unanswered = 0;
        int notSent = 0;
    };
    void startGivingBack();
    void settled(GiveBackOutcome outcome);
    // Reports once: with the loop's own tally when it ended, or from what settled by the deadline.
    void report(const ClosingTally* finished);

    std::vector<Entry> panels_;
    int deadlineMs_ = kClosingDeadlineMs;
    std::unique_ptr<Closing> closing_;
    kernel::Tasks tasks_{this};
};

}  // namespace renting
