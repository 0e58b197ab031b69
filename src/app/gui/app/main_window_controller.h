#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "app/platform_silence.h"
#include "kernel/tasks.h"

class QWidget;

namespace kernel {
class ClientSettings;
}  // namespace kernel

namespace app {
class MainWindow;
}  // namespace app
namespace projects {
class CatalogueController;
}  // namespace projects
namespace receive {
class ChannelSearchController;
class Channel1Controller;
class Channel23Controller;
}  // namespace receive
namespace sending {
class SendController;
}
namespace finance {
class BalanceRefresher;
class RecordsController;
}  // namespace finance
namespace docking {
class DockingController;
}
namespace renting {
class Session;
}
namespace journal {
class RentalJournal;
class StatisticsController;
}  // namespace journal

namespace app {

class VersionWatch;

// The main window's frame behaviour: first activation, menus, links, page selection and closing.
class MainWindowController : public QObject {
    Q_OBJECT
public:
    explicit MainWindowController(app::MainWindow* window);
    ~MainWindowController() override;

    void firstActivation();
    // The close request: asks "退出"; on OK hides the window, gives every number back and ends.
    bool closeRequest();
    // Closing without the question (an end signal from the desktop session): hide, stop the loops, give
    // every number back, end. Runs once.
    void endSession();
    // After a password change: keeps the new password (session and remembered login), stops the loops,
    // leaves the rented numbers open in the journal for the next login, closes the main window and opens
    // the login window filled in with the new password.
    void returnToLogin(const QString& newPassword);
    // Ends every background loop (tests; a real exit ends the process instead).
    void stopBackground();

    app::MainWindow* window() const { return window_; }
    // The settings file of the store directory, read once at login; the lists, the code alerts and the
    // spending guards keep their values in it.
    kernel::ClientSettings* settings;
    projects::CatalogueController* catalogue;
    receive::ChannelSearchController* channelSearch;
    receive::Channel1Controller* channel1;
    receive::Channel23Controller* channel2;
    receive::Channel23Controller* channel3;
    sending::SendController* send;
    finance::BalanceRefresher* balance;
    docking::DockingController* docking;
    finance::RecordsController* records;
    VersionWatch* versionWatch;
    // The signed-in user's rental journal in the store directory.
    std::shared_ptr<journal::RentalJournal> rentalJournal;
    journal::StatisticsController* statistics;
    // The login's renting: its panels, the ledger every rent is written in and judged by, the spending
    // guards, closing.
    renting::Session* rentingSession;

Q_SIGNALS:
    // The platform took a withdrawal: the withdrawal records are due for a reload.
    void withdrawalAccepted();
    // Closing could not give every number back; the text says how many (no box: nobody may be there).
    void numbersLeftRented(const QString& text);

private:
    void connectMenus();
    void connectLinks();
    void onPageSelected(int index);
    void showBalances();
    void onChannelPageSelected(int index);
    // Loads the record list that `page` of the page strip shows; other pages load nothing here.
    void loadRecordPage(QWidget* page);
    void giveEverythingBackAndEnd();
    // Tells the desktop how many numbers stay rented until the next login, then ends the client.
    void tellNumbersLeftRented(int count);
    // A newer version exists: the numbers go back as on closing, then the client ends.
    void endForNewVersion();
    void stopWorkers();
    // Tells the user once when the journal file could not be used as it was.
    void reportJournalOpening();
    // Runs `then` once the journal has written what was queued so far (or gave up after a while): the
    // client never ends before its last rentals are on disk, and the GUI thread never waits for them.
    void whenJournalWritten(std::function<void()> then);
    // Every request's outcome, on the GUI thread: the platform's health in the status bar.
    void notePlatformAnswer(bool answered);

    static constexpr int kNoticeMs = 1500;

    app::MainWindow* window_;
    bool ending_ = false;
    PlatformSilence silence_;
    kernel::Tasks tasks_{this};
};

// Ends the client as an end signal asks: through the main window's closing path when it is open (every
// number given back first), else by leaving the event loop.
void endClient();
// Creates and shows the main window (called by a successful login).
void openMainWindow();
// The controller of the open main window, if any.
MainWindowController* mainWindowController();

}  // namespace app
