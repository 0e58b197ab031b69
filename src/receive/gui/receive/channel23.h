#pragma once

#include "kernel/tasks.h"
#include "net/http_request.h"
#include "receive/channel23_wire.h"
#include "receive/number_poller.h"
#include "receive/receive_channel.h"

namespace receive {
class Channel23Panel;
}  // namespace receive

namespace receive {

// GET of a channel-2/3 request with a time-out in seconds; the reply as text (UTF-8 or GBK, see
// net::fromUtf8OrGbk), "" when none came.
kernel::Work<QString> channel23Get(QString url, int timeoutSeconds);
// The same with whether an answer came at all.
kernel::Work<net::TextAnswer> channel23Answer(QString url, int timeoutSeconds);

// Channel 2 or 3 as the list actions and the release sequence see it: their own service address and
// paths, requests with a 10 s time-out and a menu that always pops up.
ReceiveChannel channel23ReceiveChannel(Channel23 which, receive::Channel23Panel* panel, RentalList* rentals,
                                       const kernel::PlatformAccess& access);

// The poller of channel 2 or 3: rows with a project from 1000 up (channel 3 also with a price), fetches
// with a 10 s time-out, re-use through the channel's given-number request, 3500 ms between passes.
PollRules channel23PollRules(Channel23 which, const kernel::PlatformAccess& access);

}  // namespace receive
