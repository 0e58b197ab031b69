#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"
#include "receive/extraction_settings.h"
#include "renting/closing_tally.h"
#include "renting/panel.h"
#include "renting/rental_recorder.h"

class QAction;

namespace kernel {
class ClientSettings;
}  // namespace kernel

namespace receive {

class Channel1Panel;
class CodeAlerts;
class ListActions;
class NumberPoller;
class RentalList;

// The items of the settings menu that channel 1 answers: the extraction rules window and the auto-copy
// choice (checkable).
struct Channel1SettingsItems {
    QAction* extractionRules;
    QAction* autoCopy;
};

// Channel 1 of the receive page: renting, the SMS poller, the location filler and the list actions.
class Channel1Controller : public QObject, public renting::Panel {
    Q_OBJECT
public:
    // The extraction rules live in `storeDir`, the auto-copy choice in `kept`.
    Channel1Controller(Channel1Panel* panel, Channel1SettingsItems settings, kernel::PlatformAccess access,
                       QString storeDir, kernel::ClientSettings* kept, QObject* parent);
    ~Channel1Controller() override;

    void startPoller();
    void startLocationFiller();
    // Asks the channel's running workflows (a renting run, a give-back) to end: a rent request in flight
    // runs to its answer and its number is listed. `whenStopped` runs on the GUI thread once none runs
    // (at once if none does). GUI thread.
    void stopRenting(std::function<void()> whenStopped) override;
    // Ends the poller and the location filler at once (closing, tests). GUI thread.
    void stopBackground() override;
    renting::ClosingGiveBack closingGiveBack() const override;
    void keepIn(const renting::Ledger& ledger) override;
    int panelNumber() const override;
    void logLine(const QString& text) override;
    // How the rental journal follows the panel's list (the session's recorder).
    renting::JournalFollowing journalFollowing() const;

    ListActions* listActions() const { return actions_; }
    // The rented numbers of channel 1 (GUI thread).
    RentalList* rentals() const { return rentals_; }
    RentalList* rows() const { return rentals_; }
    CodeAlerts* codeAlerts() const { return alerts_; }
    Channel1Panel* panel() const { return panel_; }
    // The latest SMS for the extraction settings' recent list; none when unset.
    RecentSmsSource recentSms;

private:
    void connectPanel();
    void connectMenus(const Channel1SettingsItems& settings);

    Channel1Panel* const panel_;  // the window's, which outlives the controller
    const QString storeDir_;
    RentalList* rentals_;
    ListActions* actions_;
    CodeAlerts* alerts_;
    std::unique_ptr<NumberPoller> poller_;
    bool fillingLocations_ = false;
    kernel::Tasks loops_{this};  // the location filler
};

}  // namespace receive
