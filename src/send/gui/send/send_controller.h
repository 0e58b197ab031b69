#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"
#include "renting/closing_tally.h"
#include "renting/panel.h"
#include "renting/rental_recorder.h"
#include "send/send_wire.h"

namespace renting {
class RentingRun;
}
namespace sending {
class SendPanel;
}  // namespace sending

namespace sending {

class SendList;
class SendTableModel;

class ResultPoller;
struct SendProjectFill;

// The send panel's handlers: send projects, renting, giving numbers back, submitting the SMS and the
// result poller.
//
// Every action that talks to the platform is a workflow started with a snapshot of what it needs; it
// reports back through queued calls and finds its rows again by key after every wait. The renting run's
// button stops it while it goes on; the other list actions hold the panel's list controls and the
// renting button together, so none of them starts while another runs. Every row keeps the project it was rented for, and every later request about it
// uses that project.
class SendController : public QObject, public renting::Panel {
    Q_OBJECT
public:
    SendController(sending::SendPanel* panel, kernel::PlatformAccess access);
    ~SendController() override;

    // The send favourites reload (first activation, the page's selection, "刷新").
    void reloadFavourites();
    void startPoller();
    // Ends the result poller at once.
    void stopPoller();
    void stopBackground() override { stopPoller(); }
    // Asks the panel's running workflows (a renting run, a give-back, a submit) to end: a rent request
    // in flight runs to its answer and its row is added. `whenStopped` runs on the GUI thread once none
    // runs (at once if none does). GUI thread.
    void stopRenting(std::function<void()> whenStopped) override;
    renting::ClosingGiveBack closingGiveBack() const override;
    void keepIn(const renting::Ledger& ledger) override;
    int panelNumber() const override;
    void logLine(const QString& text) override;
    // How the rental journal follows the panel's list (the session's recorder).
    renting::JournalFollowing journalFollowing() const;

    SendList* list() const { return list_; }
    SendList* rows() const { return list_; }
    QString loopMode() const { return loopMode_; }
    // The name fields of the send projects of the last fill, each followed by CR LF.
    QString directory() const { return directory_; }

    // Fills the project combo and the send numbers (GUI thread); `chosen`, the item selected before,
    // stays selected while the fill still holds its project.
    void applyFill(const SendProjectFill& fill, const QString& chosen = {});
    // Selects the rows of these numbers in the list and brings the first into view (GUI thread).
    void showRows(const QStringList& phones);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectPanel();
    void searchProjects();
    void selectProject();
    TakeRequest takeRequest() const;
    renting::Ledger ledger_;  // the session's, once added to one
    QStringList projectItems() const;
    // The send numbers of the project chosen now (none when the directory does not list it).
    QStringList chosenProjectSendNumbers() const;
    void takeNumbers();
    void takeGivenNumber();
    void giveBackAll(bool blacklist);
    void submitSms();
    void toggleRow(int row);
    // Starts `work` with the list controls disabled; they come back when it has ended.
    void runWithListControlsDisabled(kernel::Work<void> work);

    QPointer<sending::SendPanel> panel_;
    const QObject* rowsView_ = nullptr;  // the panel's list of rows, watched for the space key; compared only
    const kernel::PlatformAccess access_;
    SendList* list_;
    SendTableModel* model_;
    QString loopMode_;  // "" until the loop box is first clicked
    QString directory_;
    std::unique_ptr<ResultPoller> poller_;
    renting::RentingRun* renting_ = nullptr;
    kernel::Tasks tasks_{this};
};

}  // namespace sending
