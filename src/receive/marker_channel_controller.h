#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "kernel/platform_access.h"
#include "receive/channel23_rules.h"

namespace ui {
class MarkerChannelPanel;
}

namespace receive {

class CodeAlerts;
class ListActions;
class NumberPoller;
class RentalList;
struct MarkerRentOrder;

// Channel 2 or 3 of the receive page: renting (a count of numbers, or a typed number), the SMS poller
// and the list actions. The project search and the offers belong to the catalogue side; this reads the
// chosen item when a button is clicked.
class MarkerChannelController : public QObject {
    Q_OBJECT
public:
    // New codes go to `alerts`, shared with the other channels.
    MarkerChannelController(MarkerChannel which, ui::MarkerChannelPanel* panel, kernel::PlatformAccess access,
                            QString storeDir, CodeAlerts* alerts, QObject* parent);
    ~MarkerChannelController() override;

    void startPoller();
    // Gives every listed number back; returns when done (events keep flowing) with how many got no
    // answer (their rows stay, marked "释放失败").
    int releaseAllNow();
    // Ends the poller (tests and orderly shutdown).
    void stopBackground();

    ListActions* listActions() const { return actions_; }
    // The rented numbers of the channel (GUI thread).
    RentalList* rentals() const { return rentals_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectPanel();
    // What the panel says about renting now (GUI thread).
    MarkerRentOrder rentOrder() const;
    void appendToLog(const QString& number, const QString& sms);

    const MarkerChannel which_;
    QPointer<ui::MarkerChannelPanel> panel_;
    QPointer<QObject> window_;
    RentalList* rentals_;
    ListActions* actions_;
    std::unique_ptr<NumberPoller> poller_;
};

}  // namespace receive
