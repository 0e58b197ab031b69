#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "ui/report_list.h"

namespace receive {

enum class GiveBack { Release, Blacklist };

// What tells the receive channels apart where numbers are given back and list actions run: the list,
// the control group, how a row's project id is found, and where and how the requests go.
struct ReceiveChannel {
    QPointer<QWidget> root;  // the panel holding the controls
    QPointer<ui::ReportView> list;
    QStringList controls;           // disabled while an action runs, in their order
    QPointer<QLabel> progressText;  // shows the release progress; channels without one leave it null
    std::function<QString()> serviceAddress;
    QString releasePath;
    QString blacklistPath;
    // GET of a request URL; "" when nothing came back.
    std::function<QString(const QString& url)> transport;
    // The project id of a row from its column 7; "" when the row cannot be given back.
    std::function<QString(const QString& column7)> projectIdOfRow;
    // Whether the pop-up menu and the copy items may act now (channel 1 asks for a chosen favourite).
    std::function<bool()> menuAllowed;
    // Release or blacklist of the selected row runs on a worker with the control group disabled.
    bool selectedActionOnWorker = false;
    QString menuTitle;

    QString giveBackUrl(GiveBack kind, const QString& projectId, const QString& number) const;
    ui::ListAccess access() const;
};

// Gives every listed number back, one request each with a pause of 200 ms, then removes those rows.
// Rows added while it runs are left for the next run. Any thread; blocks its caller.
void releaseAllListed(const ReceiveChannel& channel, GiveBack kind = GiveBack::Release);

}  // namespace receive
