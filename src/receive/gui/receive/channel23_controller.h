#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"
#include "receive/channel23_wire.h"
#include "renting/closing_tally.h"
#include "renting/panel.h"
#include "renting/rental_recorder.h"

namespace receive {
class Channel23Panel;
}  // namespace receive

namespace receive {

class CodeAlerts;
class ListActions;
class NumberPoller;
class RentalList;
struct Channel23RentOrder;

// Channel 2 or 3 of the receive page: renting (a count of numbers, or a typed number), the SMS poller
// and the list actions. The project search and the offers belong to the catalogue side; this reads the
// chosen item when a button is clicked.
class Channel23Controller : public QObject, public renting::Panel {
    Q_OBJECT
public:
    // New codes go to `alerts`, shared with the other channels.
    Channel23Controller(Channel23 which, receive::Channel23Panel* panel, kernel::PlatformAccess access,
                        QString storeDir, CodeAlerts* alerts, QObject* parent);
    ~Channel23Controller() override;

    void startPoller();
    // Asks the channel's running workflows (a renting run, a give-back) to end: a rent request in flight
    // runs to its answer and its number is listed. `whenStopped` runs on the GUI thread once none runs
    // (at once if none does). GUI thread.
    void stopRenting(std::function<void()> whenStopped) override;
    // Ends the poller at once (tests and orderly shutdown). GUI thread.
    void stopBackground() override;
    renting::ClosingGiveBack closingGiveBack() const override;
    void keepIn(const renting::Ledger& ledger) override;
    int panelNumber() const override;
    void logLine(const QString& text) override;
    // How the rental journal follows the panel's list (the session's recorder).
    renting::JournalFollowing journalFollowing() const;

    ListActions* listActions() const { return actions_; }
    // The rented numbers of the channel (GUI thread).
    RentalList* rentals() const { return rentals_; }
    RentalList* rows() const { return rentals_; }

    Channel23Panel* panel() const;
    // What the panel says about renting now (GUI thread).
    Channel23RentOrder rentOrder() const;

private:
    void connectPanel();
    void appendToLog(const QString& number, const QString& sms);

    const Channel23 which_;
    QPointer<receive::Channel23Panel> panel_;
    RentalList* rentals_;
    ListActions* actions_;
    std::unique_ptr<NumberPoller> poller_;
};

}  // namespace receive
