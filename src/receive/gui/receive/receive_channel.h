#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"
#include "net/http_request.h"
#include "receive/rental_list.h"
#include "renting/closing_tally.h"
#include "renting/give_back.h"
#include "renting/ledger.h"
#include "renting/rental_recorder.h"
#include "renting/panel.h"
#include "ui/report_list.h"

namespace receive {

// What tells the receive channels apart where numbers are given back and list actions run: the records
// and their view, the control group, how a record's project id is found, and where and how the requests
// go. A value: every workflow takes its own copy and uses only its plain values and the request parts.
struct ReceiveChannel {
    int panel = 1;                  // the channel's number, 1 to 3
    QPointer<QWidget> root;         // the panel holding the controls (GUI thread)
    QPointer<ui::ReportView> list;  // GUI thread
    QPointer<RentalList> rentals;   // changed on the GUI thread only; workflows post to it
    QStringList controls;           // disabled while an action runs, in their order
    QPointer<QLabel> progressText;  // shows the release progress; channels without one leave it null
    kernel::PlatformAccess access;
    renting::Ledger ledger;  // where its rents are written down and guarded (the session's)
    QString serviceAddress;  // of release and blacklist
    QString releasePath;
    QString blacklistPath;
    renting::Transport transport;
    // Whether the pop-up menu and the copy items may act now (channel 1 asks for a chosen favourite).
    std::function<bool()> menuAllowed;
    QString menuTitle;

    QString giveBackUrl(renting::GiveBack kind, const QString& projectId, const QString& number) const;
    // Gives one record's number back and posts the outcome to the list's `givenBack` signal (the record
    // itself is left to the caller: see settleGiveBack). The workflow carries its own copy of the channel.
    kernel::Work<renting::GiveBackResult> giveBack(renting::GiveBack kind, Rental rental) const;
};

// Gives one record back and settles it in the list (posted, by key); a record with nothing to send goes
// from the list as an answered one does.
kernel::Work<renting::GiveBackResult> giveBackAndSettle(ReceiveChannel channel, renting::GiveBack kind,
                                                        Rental rental);

// Gives every number of `listed` back, one request each with a pause of 200 ms, settling each record
// (by key) as its answer comes: removed, except those whose request got no answer, which stay marked
// "释放失败". Records added meanwhile are left for the next run. Touches no widget: progress text and
// list changes are posted to the GUI thread. Gives how many got no answer.
kernel::Work<int> releaseAllListed(ReceiveChannel channel, QList<Rental> listed,
                                   renting::GiveBack kind = renting::GiveBack::Release);

// Closing: the channel's whole list as it is now (GUI thread), each number given back as release-all
// does, with a request that stopping does not cut; its progress text shows meanwhile.
renting::ClosingGiveBack closingGiveBack(const ReceiveChannel& channel);

// How the rental journal follows the channel's list: a row back after a crash, and a left-over number
// given back by the channel's release request.
renting::JournalFollowing journalFollowing(const ReceiveChannel& channel);

// Shows the channel's records in its report view, with the view's column titles and alignments.
void showRentals(const ReceiveChannel& channel);

}  // namespace receive
