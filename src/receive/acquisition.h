#pragma once

#include <QPointer>

#include "receive/receive_channel.h"

namespace ui {
class Channel1Panel;
}

namespace receive {

// Worker routines of the channel-1 buttons; both block their (worker) thread until done and leave the
// panel's seven controls enabled on every path.
// Releases the listed numbers, then rents the wanted count with the panel's filters.
void acquireNumbers(const ReceiveChannel& channel, QPointer<ui::Channel1Panel> panel);
// Releases the listed numbers, then rents the number typed into the panel.
void acquireSpecifiedNumber(const ReceiveChannel& channel, QPointer<ui::Channel1Panel> panel);

}  // namespace receive
