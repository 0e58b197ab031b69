#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "kernel/platform_access.h"
#include "net/http_request.h"
#include "receive/rental_list.h"
#include "ui/report_list.h"

namespace receive {

enum class GiveBack { Release, Blacklist };

// How a give-back went: nothing to send (no number or project), the platform answered (whatever it
// said), or the request got no answer.
enum class GiveBackOutcome { NotSent, Answered, NoAnswer };

// What tells the receive channels apart where numbers are given back and list actions run: the records
// and their view, the control group, how a record's project id is found, and where and how the requests
// go. A value: workers take their own copy, and use only its plain values and the request parts.
struct ReceiveChannel {
    QPointer<QWidget> root;         // the panel holding the controls (GUI thread)
    QPointer<ui::ReportView> list;  // GUI thread
    QPointer<RentalList> rentals;   // changed on the GUI thread only; workers post to it
    QStringList controls;           // disabled while an action runs, in their order
    QPointer<QLabel> progressText;  // shows the release progress; channels without one leave it null
    kernel::PlatformAccess access;
    QString serviceAddress;  // of release and blacklist
    QString releasePath;
    QString blacklistPath;
    // GET of a request URL, with whether the platform answered. Any thread.
    std::function<net::TextAnswer(const QString& url)> transport;
    // Whether the pop-up menu and the copy items may act now (channel 1 asks for a chosen favourite).
    std::function<bool()> menuAllowed;
    // Release or blacklist of the selected row runs on a worker with the control group disabled.
    bool selectedActionOnWorker = false;
    QString menuTitle;

    QString giveBackUrl(GiveBack kind, const QString& projectId, const QString& number) const;
    // Gives one record's number back.
    GiveBackOutcome giveBack(GiveBack kind, const Rental& rental) const;
};

// What a give-back does to its record (GUI thread): an answer of any kind removes it; a request that got
// no answer keeps it, marked "释放失败", for the next release-all or the closing to try again.
void settleGiveBack(RentalList& list, quint64 key, GiveBackOutcome outcome);

// Disables the channel's control group (GUI thread), runs `work` on a one-off worker and enables the
// group again, in the same order, on the GUI thread when the work is done.
void runWithControlsDisabled(const ReceiveChannel& channel, std::function<void()> work);

// Gives every number of `listed` back, one request each with a pause of 200 ms, then settles those
// records (by key): removed, except those whose request got no answer, which stay marked "释放失败".
// Records added meanwhile are left for the next run. Any thread; blocks its caller; touches no widget:
// progress text and list changes are posted to the GUI thread. Returns how many got no answer.
int releaseAllListed(const ReceiveChannel& channel, const QList<Rental>& listed,
                     GiveBack kind = GiveBack::Release);

// Release all from the GUI thread (closing the window): the requests run off it while events keep
// flowing; returns when every listed number was tried, with how many got no answer (their rows stay,
// marked "释放失败").
int releaseAllNow(const ReceiveChannel& channel);

// Shows the channel's records in its report view, with the view's column titles and alignments.
void showRentals(const ReceiveChannel& channel);

}  // namespace receive
