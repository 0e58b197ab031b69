#pragma once

#include <QObject>

namespace ui {
class MainWindow;
}

namespace projects {

// The catalogue page and the receive panel's favourites: loading, searching and (un)favouriting.
class CatalogueController : public QObject {
    Q_OBJECT
public:
    explicit CatalogueController(ui::MainWindow* window);

    // Starts the whole-catalogue load on a worker unless one is already running.
    void startWholeCatalogueLoad();
    // Starts the receive favourites reload on a worker (the main window's start: unconditional).
    void startReceiveFavouritesReload();
    // The refresh button's path: empties the search box, reloads unless a reload is running.
    void refreshReceiveFavourites();

private:
    ui::MainWindow* window_;
};

}  // namespace projects
