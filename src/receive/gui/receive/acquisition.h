#pragma once

#include <QList>
#include <QString>

#include "kernel/tasks.h"
#include "receive/receive_channel.h"
#include "renting/order_report.h"
#include "renting/rent_filters.h"

namespace receive {

// What renting needs of the panel, read on the GUI thread when the button is clicked.
struct RentOrder {
    QString projectId;  // the chosen favourite's id, "" when it is below 1000 (nothing is requested then)
    renting::FilterChoice filters;
    int count = 0;
    QString specifiedNumber;
    QList<Rental> listed;  // the numbers still listed, given back first
    QString rentAddress;   // "/yh_qh/"
    // A program's order (a script): its rows and its end are told here, and no box is shown.
    std::shared_ptr<renting::OrderReport> report;
};

// The most numbers one click rents; the count box takes no more.
inline constexpr int kMaxRentCount = 100;

// The renting workflows of the channel-1 buttons; they touch no widget and post the rented numbers to
// the channel's list. A rent request is never cut by a stop: its answer may carry a number the platform
// already charged, and that number goes into the list so that it is given back.
// Gives the listed numbers back, then rents the wanted count (at most kMaxRentCount) with the chosen
// filters, 1000 ms apart. A refusal ends the run after its message; so does a stop, between attempts.
kernel::Work<void> acquireNumbers(ReceiveChannel channel, RentOrder order);
// Gives the listed numbers back, then rents the specified number.
kernel::Work<void> acquireSpecifiedNumber(ReceiveChannel channel, RentOrder order);

}  // namespace receive
