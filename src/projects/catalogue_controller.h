#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>

#include "kernel/platform_access.h"

namespace ui {
class MainWindow;
}

namespace projects {

// The catalogue page and the receive panel's favourites: loading, searching and (un)favouriting.
//
// The operations started by buttons take what they need of the window when clicked, run on one-off
// workers and post their results to the window on the GUI thread; toggling a favourite runs on the GUI thread
// with its request off it. Workers hold the shared state, not the controller, so a worker that outlives the
// window finds the window gone and stops touching it.
class CatalogueController : public QObject {
    Q_OBJECT
public:
    CatalogueController(ui::MainWindow* window, kernel::PlatformAccess access);

    // Starts the whole-catalogue load on a worker unless one is already running.
    void startWholeCatalogueLoad();
    // Starts the receive favourites reload on a worker (the main window's start: unconditional).
    void startReceiveFavouritesReload();
    // The refresh button's path: empties the search box, reloads unless a reload is running.
    void refreshReceiveFavourites();
    // The project list's search button.
    void startCatalogueSearch();
    // The project list's "我的收藏项目" button.
    void startMyFavourites();
    // The receive panel's search button.
    void startReceiveSearch();

    bool catalogueLoading() const;
    bool receiveFavouritesLoading() const;

    struct Shared {
        QPointer<ui::MainWindow> window;
        kernel::PlatformAccess access;
        std::atomic<bool> catalogueLoading{false};
        std::atomic<bool> receiveFavouritesLoading{false};
        bool toggling = false;  // a favourite request is running (GUI thread only)
    };

private:
    // A user click on a row's check box.
    void toggleFavourite(int row, bool ticked);

    std::shared_ptr<Shared> shared_;
};

}  // namespace projects
