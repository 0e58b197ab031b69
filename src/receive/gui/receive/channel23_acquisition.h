#pragma once

#include <QList>
#include <QString>

#include "kernel/tasks.h"
#include "receive/channel23_wire.h"
#include "receive/receive_channel.h"
#include "renting/order_report.h"

namespace receive {

// What renting on channel 2 or 3 needs of the panel, read on the GUI thread when a button is clicked.
struct Channel23RentOrder {
    Channel23 which = Channel23::Two;
    RentTarget target;  // from the chosen project (channel 2) or offer (channel 3)
    Channel23Filters filters;
    QString loopMode;
    int count = 0;  // rentCountOf the count box
    QString givenNumber;
    QList<Rental> listed;  // the numbers still listed, given back first
    // A program's order (a script): its rows and its end are told here, and no box is shown.
    std::shared_ptr<renting::OrderReport> report;
};

// The renting workflows of the channel-2/3 buttons; they touch no widget and post the rented numbers to
// the channel's list. A rent request is never cut by a stop (its answer may carry a charged number).
// Gives the listed numbers back, then rents `count` numbers, a pause apart, until the first refusal,
// which is shown; a stop ends the run between attempts.
kernel::Work<void> rentChannel23Numbers(ReceiveChannel channel, Channel23RentOrder order);
// Checks the typed number, gives the listed numbers back, then rents that number.
kernel::Work<void> rentChannel23GivenNumber(ReceiveChannel channel, Channel23RentOrder order);

}  // namespace receive
