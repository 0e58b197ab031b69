#pragma once

#include <QObject>
#include <memory>

#include "kernel/platform_access.h"
#include "kernel/workers.h"
#include "receive/rent_run.h"

namespace ui {
class MainWindow;
}

namespace receive {

class CodeAlerts;
class ListActions;
class NumberPoller;
class RentalList;

// Channel 1 of the receive page: renting, the SMS poller, the location filler and the list actions.
class Channel1Controller : public QObject {
    Q_OBJECT
public:
    // The rules and settings live in `storeDir`; the code alert is named after `productName`.
    Channel1Controller(ui::MainWindow* window, kernel::PlatformAccess access, QString storeDir,
                       QString productName);
    ~Channel1Controller() override;

    void startPoller();
    void startLocationFiller();
    // Gives every listed number back; returns when done (events keep flowing) with how many got no
    // answer (their rows stay, marked "释放失败").
    int releaseAllNow();
    // Ends a renting run (after its request in flight) and the background loops (closing, tests).
    void stopBackground();

    ListActions* listActions() const { return actions_; }
    // The rented numbers of channel 1 (GUI thread).
    RentalList* rentals() const { return rentals_; }
    CodeAlerts* codeAlerts() const { return alerts_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectPanel();
    void connectMenus();

    ui::MainWindow* window_;
    const QString storeDir_;
    RentalList* rentals_;
    ListActions* actions_;
    CodeAlerts* alerts_;
    std::unique_ptr<NumberPoller> poller_;
    std::unique_ptr<kernel::LoopWorker> locationFiller_;
    RentRun rentRun_;
    bool stopping_ = false;
};

}  // namespace receive
