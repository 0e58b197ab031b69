#pragma once

#include <QObject>
#include <QComboBox>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"

class QLineEdit;
class QPushButton;

namespace projects {

class ProjectListPage;

// A receive panel's favourites box and the controls around it, which the catalogue fills: its controls
// are named under `panel`, and `actionControls` are disabled while a load runs.
struct FavouritesBox {
    QPointer<QWidget> panel;
    QStringList actionControls;
    QPointer<QComboBox> box;
    QLineEdit* search;
    QPushButton* searchButton;
    QPushButton* refreshButton;
};

// The catalogue page and the receive panel's favourites: loading, searching and (un)favouriting.
//
// Every operation takes what it needs of the window when clicked, disables its controls on the GUI
// thread and runs as a workflow that reports to the window on the GUI thread; the controls come back
// when it ends. A workflow that outlives the window finds it gone and stops there.
class CatalogueController : public QObject {
    Q_OBJECT
public:
    CatalogueController(ProjectListPage* page, const FavouritesBox& favourites, kernel::PlatformAccess access,
                        QObject* parent);

    // Starts the whole-catalogue load unless one is already running.
    void startWholeCatalogueLoad();
    // Starts the receive favourites reload (the main window's start: unconditional).
    void startReceiveFavouritesReload();
    // The refresh button's path: empties the search box, reloads unless a reload is running.
    void refreshReceiveFavourites();
    // The project list's search button.
    void startCatalogueSearch();
    // The project list's "我的收藏项目" button.
    void startMyFavourites();
    // The receive panel's search button.
    void startReceiveSearch();

    bool catalogueLoading() const { return catalogueLoading_; }
    bool receiveFavouritesLoading() const { return receiveFavouritesLoading_; }

private:
    // A user click on a row's check box.
    void toggleFavourite(int row, bool ticked);
    // Runs `work` with the project list's action controls disabled; `then` runs after they came back.
    void runOnProjectList(kernel::Work<void> work, std::function<void()> then = {});
    // The same with the receive panel's action controls.
    void runOnReceivePanel(kernel::Work<void> work, std::function<void()> then = {});

    QPointer<ProjectListPage> page_;
    const FavouritesBox favourites_;
    kernel::PlatformAccess access_;
    // GUI thread only.
    bool catalogueLoading_ = false;
    bool receiveFavouritesLoading_ = false;
    bool toggling_ = false;  // a favourite request is running
    kernel::Tasks tasks_{this};
};

}  // namespace projects
