#pragma once

#include <QObject>
#include <QPointer>

namespace ui {
class MainWindow;
}
namespace projects {
class CatalogueController;
}
namespace receive {
class Channel1Controller;
}
namespace finance {
class BalanceRefresher;
}

namespace app {

class VersionWatch;

// The main window's frame behaviour: first activation, menus, links, page selection and closing.
class MainWindowController : public QObject {
    Q_OBJECT
public:
    explicit MainWindowController(ui::MainWindow* window);

    void firstActivation();
    // The close request: asks "退出"; on OK hides the window, gives every number back and ends.
    bool closeRequest();
    // Ends every background loop (tests; a real exit ends the process instead).
    void stopBackground();

    ui::MainWindow* window() const { return window_; }
    projects::CatalogueController* catalogue;
    receive::Channel1Controller* channel1;
    finance::BalanceRefresher* balance;
    VersionWatch* versionWatch;

Q_SIGNALS:
    // The platform took a withdrawal: the withdrawal records are due for a reload.
    void withdrawalAccepted();

private:
    void connectMenus();
    void connectLinks();
    void onPageSelected(int index);
    void releaseEveryList();
    // A newer version exists: the numbers go back as on closing, then the client ends.
    void endForNewVersion();
    void stopWorkers();

    ui::MainWindow* window_;
};

// Creates and shows the main window (called by a successful login).
void openMainWindow();
// The controller of the open main window, if any.
MainWindowController* mainWindowController();

}  // namespace app
