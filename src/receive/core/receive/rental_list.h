#pragma once

#include <QObject>

// What its rows mean to the journal and the guards, found beside the record type.
#include "receive/rental.h"
#include "receive/rental_journal_entry.h"
#include "renting/row_list.h"

namespace receive {

// The rented numbers of one channel: the one keyed row list of every panel over `Rental`.
class RentalList : public renting::RowList<Rental> {
    Q_OBJECT
public:
    using RowList::RowList;

Q_SIGNALS:
    // A number of this list was given back (or blacklisted); `answered` is false when its request got
    // no answer, so the number may still be held. Emitted on the GUI thread, before the record is removed.
    void givenBack(const receive::Rental& rental, bool blacklisted, bool answered);
};

// A give-back settles a rental row as it settles every panel's (see renting::settleGiveBack).
using renting::settleGiveBack;

}  // namespace receive
