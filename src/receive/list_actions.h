#pragma once

#include <QObject>

#include "receive/receive_channel.h"

class QMenu;

namespace receive {

// The actions on a receive list: its pop-up menu (copy the selected number, code or SMS, copy all
// numbers, release or blacklist the selected number) and the release-all and blacklist-all buttons.
// One object per channel; the channel description carries everything that differs.
class ListActions : public QObject {
    Q_OBJECT
public:
    ListActions(ReceiveChannel channel, QObject* parent);

    QMenu* menu() const { return menu_; }
    const ReceiveChannel& channel() const { return channel_; }

    // Pops the menu up at `globalPos` when the channel allows it now; returns whether it did.
    bool popupAt(const QPoint& globalPos);
    // Puts a column of the selected row on the clipboard ("" when no row is selected).
    void copySelected(int column);
    void copyAllNumbers();
    // Asks, then gives the selected number back and removes its row.
    void giveBackSelected(GiveBack kind);
    // Buttons: run on a worker with the control group disabled.
    void releaseAll();
    void blacklistAll();

private:
    ReceiveChannel channel_;
    QMenu* menu_;
};

}  // namespace receive
