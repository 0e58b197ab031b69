#pragma once

#include <QList>
#include <QString>

#include "kernel/tasks.h"
#include "receive/channel23_wire.h"
#include "receive/receive_channel.h"

namespace receive {

// What renting on channel 2 or 3 needs of the panel, read on the GUI thread when a button is clicked.
struct MarkerRentOrder {
    MarkerChannel which = MarkerChannel::Two;
    RentTarget target;  // from the chosen project (channel 2) or offer (channel 3)
    MarkerFilters filters;
    QString loopMode;
    int count = 0;  // rentCountOf the count box
    QString givenNumber;
    QList<Rental> listed;  // the numbers still listed, given back first
};

// The renting workflows of the channel-2/3 buttons; they touch no widget and post the rented numbers to
// the channel's list. A rent request is never cut by a stop (its answer may carry a charged number).
// Gives the listed numbers back, then rents `count` numbers, a pause apart, until the first refusal,
// which is shown; a stop ends the run between attempts.
kernel::Work<void> rentMarkerNumbers(ReceiveChannel channel, MarkerRentOrder order);
// Checks the typed number, gives the listed numbers back, then rents that number.
kernel::Work<void> rentMarkerGivenNumber(ReceiveChannel channel, MarkerRentOrder order);

}  // namespace receive
