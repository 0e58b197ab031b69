#pragma once

#include <QList>
#include <QString>

#include "receive/receive_channel.h"
#include "receive/rent_filters.h"

namespace receive {

// What renting needs of the panel, read on the GUI thread when the button is clicked.
struct RentOrder {
    QString projectId;  // the chosen favourite's id, "" when it is below 1000 (nothing is requested then)
    FilterChoice filters;
    int count = 0;
    QString specifiedNumber;
    QList<Rental> listed;  // the numbers still listed, given back first
    QString rentAddress;   // "/yh_qh/"
};

// Worker routines of the channel-1 buttons; both block their (worker) thread until done, touch no
// widget and post the rented numbers to the channel's list.
// Gives the listed numbers back, then rents the wanted count with the chosen filters.
void acquireNumbers(const ReceiveChannel& channel, const RentOrder& order);
// Gives the listed numbers back, then rents the specified number.
void acquireSpecifiedNumber(const ReceiveChannel& channel, const RentOrder& order);

}  // namespace receive
