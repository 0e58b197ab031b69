#pragma once

#include <QObject>
#include <functional>

#include "kernel/tasks.h"
#include "receive/receive_channel.h"

class QMenu;
class QPushButton;

namespace renting {
class RentingRun;
}

namespace receive {

// The actions on a receive list: its pop-up menu (copy the selected number, code or SMS, copy all
// numbers, release or blacklist the selected number) and the release-all and blacklist-all buttons.
// One object per channel; the channel description carries everything that differs. It also owns the
// channel's one-off workflows (its give-backs and its renting runs), each run with the control group
// disabled.
class ListActions : public QObject {
    Q_OBJECT
public:
    ListActions(ReceiveChannel channel, QObject* parent);

    QMenu* menu() const { return menu_; }
    const ReceiveChannel& channel() const { return channel_; }
    // The session's ledger, for every rent and give-back started from now on.
    void keepIn(const renting::Ledger& ledger);

    // Pops the menu up at `globalPos` when the channel allows it now; returns whether it did.
    bool popupAt(const QPoint& globalPos);
    // Puts a column of the selected row on the clipboard ("" when no row is selected).
    void copySelected(int column);
    void copyAllNumbers();
    // Asks, then gives the selected number back and removes its row.
    void giveBackSelected(renting::GiveBack kind);
    // Gives the row with this key back as the menu's item does once answered; false when it is no longer
    // listed.
    bool giveBackRow(renting::GiveBack kind, quint64 key);
    // Buttons: run as workflows with the control group disabled, once the question of every panel's
    // release-all and blacklist-all (renting::confirmGiveBackAll) is answered Yes or there is none.
    void releaseAll();
    void blacklistAll();

    // Starts `work` as one of the channel's workflows with its control group held (see
    // ui::runWithControlsDisabled). GUI thread.
    void runHoldingControls(kernel::Work<void> work);
    // The channel's renting run, started and stopped by `rentButton` (see renting::RentingRun). Called once.
    renting::RentingRun* useRentButton(QPushButton* rentButton);
    // The run `useRentButton` made; none before.
    renting::RentingRun* rentingRun() const { return renting_; }
    // Cancels the channel's workflows, its renting run included (a request made uncut still runs to its
    // answer) and calls `whenStopped` on the GUI thread once none runs (at once if none does).
    void stopAll(std::function<void()> whenStopped);
    int running() const;

private:
    void giveBackAll(renting::GiveBack kind);

    ReceiveChannel channel_;
    QMenu* menu_;
    renting::RentingRun* renting_ = nullptr;
    kernel::Tasks tasks_{this};
};

}  // namespace receive
