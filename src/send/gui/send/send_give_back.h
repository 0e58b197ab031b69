#pragma once

#include <QList>
#include <QPointer>
#include <memory>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"
#include "renting/closing_tally.h"
#include "renting/give_back.h"
#include "send/send_record.h"

namespace sending {

class SendList;

// Gives one number of the send panel back (its release or blacklist request, by the one give-back of
// every panel). Touches no row.
kernel::Work<renting::GiveBackResult> giveBackNumber(kernel::PlatformAccess access, QString projectId,
                                                     QString phone, renting::GiveBack kind);

// What a give-back does to its row (GUI thread): the list's `givenBack` hears of it first; an answer of
// any kind removes the row; without one it stays as "释放失败" with the reason (the number may still be
// rented). Only a row that still holds the number given back is touched. True when the row went.
bool settleSendGiveBack(SendList& list, const SendRecord& givenBack, renting::GiveBack kind,
                        const renting::GiveBackResult& result);

// Release-all (or blacklist-all): rows are visited first to last; every row not yet submitted is given
// back under its own project and settled. Rows added meanwhile are visited too.
kernel::Work<void> giveBackAllRun(kernel::PlatformAccess access, QPointer<SendList> list,
                                  renting::GiveBack kind);

// Closing: the rows not yet submitted, taken on the GUI thread, given back in order with requests a stop
// does not cut, counted in `tally` (see renting::giveBackEachForClosing).
struct ClosingRows {
    kernel::PlatformAccess access;
    QPointer<SendList> list;
    QList<SendRecord> rows;  // those not yet submitted, in list order
};
ClosingRows closingRows(const kernel::PlatformAccess& access, SendList* list);
kernel::Work<void> giveBackRowsForClosing(ClosingRows closing, std::shared_ptr<renting::ClosingTally> tally);

}  // namespace sending
