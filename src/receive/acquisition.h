#pragma once

#include <QList>
#include <QString>
#include <atomic>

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

// The most numbers one click rents; the count box takes no more.
inline constexpr int kMaxRentCount = 100;

// Worker routines of the channel-1 buttons; both block their (worker) thread until done, touch no
// widget and post the rented numbers to the channel's list.
// Gives the listed numbers back, then rents the wanted count (at most kMaxRentCount) with the chosen
// filters. A refusal ends the run after its message; so does `stop`, between attempts.
void acquireNumbers(const ReceiveChannel& channel, const RentOrder& order, const std::atomic<bool>& stop);
// Gives the listed numbers back, then rents the specified number.
void acquireSpecifiedNumber(const ReceiveChannel& channel, const RentOrder& order);

}  // namespace receive
