#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>

#include "kernel/platform_access.h"
#include "send/send_wire.h"

namespace ui {
class SendPanel;
}

namespace sending {

class SendList;
class SendTableModel;

class ResultPoller;
struct SendProjectFill;

// The send panel's handlers: send projects, renting, giving numbers back, submitting the SMS and the
// result poller.
//
// Renting and the favourites reload run on one-off workers that get a snapshot of what they need and
// report back through queued calls. The other actions run on the GUI thread with their requests off it
// and the panel's list controls disabled; they find their rows again by key after every wait. Every row
// keeps the project it was rented for, and every later request about it uses that project.
class SendController : public QObject {
    Q_OBJECT
public:
    SendController(ui::SendPanel* panel, kernel::PlatformAccess access);
    ~SendController() override;

    // The send favourites reload (first activation, the page's selection, "刷新").
    void reloadFavourites();
    void startPoller();
    void stopPoller();
    // Gives back every number not yet submitted and removes its row; returns when done (events keep
    // flowing). The close path.
    void releaseAllNow();

    SendList* list() const { return list_; }
    QString loopMode() const { return loopMode_; }
    // The name fields of the send projects of the last fill, each followed by CR LF.
    QString directory() const { return directory_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class GiveBack { Release, Blacklist };

    void connectPanel();
    void searchProjects();
    void selectProject();
    void applyFill(const SendProjectFill& fill);
    TakeRequest takeRequest() const;
    void takeNumbers();
    void takeGivenNumber();
    void giveBackAll(GiveBack how);
    void submitSms();
    void toggleRow(int row);

    QPointer<ui::SendPanel> panel_;
    const kernel::PlatformAccess access_;
    SendList* list_;
    SendTableModel* model_;
    QString loopMode_;  // "" until the loop box is first clicked
    QString directory_;
    std::unique_ptr<ResultPoller> poller_;
    // Set when the panel goes: a renting worker stops at its next attempt.
    std::shared_ptr<std::atomic<bool>> closed_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace sending
