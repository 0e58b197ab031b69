#pragma once

#include <QString>

#include "receive/rental.h"

namespace scripting {

// A rental's State on the bus.
enum class RentalStatus : uint {
    Waiting = 0,         // rented, waiting for its SMS
    CodeArrived = 1,     // the SMS came with a code
    GivenBack = 2,       // given back (released, or stopped after ten minutes without SMS)
    Blacklisted = 3,     // given back and blacklisted
    GiveBackFailed = 4,  // its give-back got no answer: it may still be rented, and stays listed
};

// The status of a row still listed. A row whose re-rent after its SMS failed keeps the code it had.
RentalStatus statusOf(const receive::Rental& rental);
// The status once the row has left its list, after the give-back `blacklisted` or not.
RentalStatus endedStatus(bool blacklisted);
// No code can come any more.
bool isFinal(RentalStatus status);

}  // namespace scripting
