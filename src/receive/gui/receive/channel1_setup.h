#pragma once

#include "receive/acquisition.h"
#include "receive/receive_channel.h"

namespace ui {
class Channel1Panel;
}

namespace receive {

// Channel 1 as the list actions and the release sequence see it.
ReceiveChannel channel1(ui::Channel1Panel* panel, RentalList* rentals, const kernel::PlatformAccess& access);

// The chosen favourite's project id when its number is above 1000 (the pop-up condition), else "".
QString chosenFavouriteAbove1000(ui::Channel1Panel* panel);

// What the panel says about renting now (GUI thread).
RentOrder rentOrder(ui::Channel1Panel* panel, const ReceiveChannel& channel);

}  // namespace receive
