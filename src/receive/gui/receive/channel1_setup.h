#pragma once

#include "receive/acquisition.h"
#include "receive/receive_channel.h"

namespace receive {
class Channel1Panel;
}  // namespace receive

namespace receive {

// Channel 1 as the list actions and the release sequence see it.
ReceiveChannel channel1(receive::Channel1Panel* panel, RentalList* rentals, const kernel::PlatformAccess& access);

// The chosen favourite's project id when its number is above 1000 (the pop-up condition), else "".
QString chosenFavouriteAbove1000(receive::Channel1Panel* panel);

// What the panel says about renting now (GUI thread).
RentOrder rentOrder(receive::Channel1Panel* panel, const ReceiveChannel& channel);

}  // namespace receive
