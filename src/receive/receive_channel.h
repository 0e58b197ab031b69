#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "kernel/platform_access.h"
#include "receive/rental_list.h"
#include "ui/report_list.h"

namespace receive {

enum class GiveBack { Release, Blacklist };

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
    // GET of a request URL; "" when nothing came back. Any thread.
    std::function<QString(const QString& url)> transport;
    // Whether the pop-up menu and the copy items may act now (channel 1 asks for a chosen favourite).
    std::function<bool()> menuAllowed;
    // Release or blacklist of the selected row runs on a worker with the control group disabled.
    bool selectedActionOnWorker = false;
    QString menuTitle;

    QString giveBackUrl(GiveBack kind, const QString& projectId, const QString& number) const;
    // Gives one record's number back; false when it has no number or project to name.
    bool giveBack(GiveBack kind, const Rental& rental) const;
};

// Disables the channel's control group (GUI thread), runs `work` on a one-off worker and enables the
// group again, in the same order, on the GUI thread when the work is done.
void runWithControlsDisabled(const ReceiveChannel& channel, std::function<void()> work);

// Gives every number of `listed` back, one request each with a pause of 200 ms, then removes those
// records (by key). Records added meanwhile are left for the next run. Any thread; blocks its caller;
// touches no widget: progress text and removals are posted to the GUI thread.
void releaseAllListed(const ReceiveChannel& channel, const QList<Rental>& listed,
                      GiveBack kind = GiveBack::Release);

// Release all from the GUI thread (closing the window): the requests run off it while events keep
// flowing; returns when every listed number is back and its record removed.
void releaseAllNow(const ReceiveChannel& channel);

// Shows the channel's records in its report view, with the view's column titles and alignments.
void showRentals(const ReceiveChannel& channel);

}  // namespace receive
