#pragma once

#include "receive/receive_channel.h"

namespace ui {
class Channel1Panel;
}

namespace receive {

// Channel 1 as the list actions and the release sequence see it.
ReceiveChannel channel1(ui::Channel1Panel* panel);

// The chosen favourite's project id when its number is above 1000 (the pop-up condition), else "".
QString chosenFavouriteAbove1000(ui::Channel1Panel* panel);

}  // namespace receive
