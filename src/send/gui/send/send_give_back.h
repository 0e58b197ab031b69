#pragma once

#include <QPointer>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"
#include "renting/give_back.h"
#include "renting/rental_recorder.h"
#include "renting/panel.h"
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

// Closing: the rows not yet submitted as they are now (GUI thread), in list order, each given back with
// a request a stop does not cut and settled as release-all does.
renting::ClosingGiveBack closingGiveBack(const kernel::PlatformAccess& access, SendList* list);

class SendList;

// How the rental journal follows the send list: a row back after a crash, and a left-over number given
// back by the send panel's release request.
renting::JournalFollowing journalFollowing(SendList* list, const kernel::PlatformAccess& access);

}  // namespace sending
