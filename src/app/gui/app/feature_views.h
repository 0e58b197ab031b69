#pragma once

#include "docking/docking_controller.h"
#include "finance/records_controller.h"
#include "projects/catalogue_controller.h"
#include "receive/channel1_controller.h"

namespace app {

class MainWindow;

// What each feature's controller drives of the main window, handed over by the composition root: the
// pages, the items of their menus and the busy bar they share.
projects::FavouritesBox channel1Favourites(MainWindow* window);
docking::DockingView dockingView(MainWindow* window);
finance::RecordsView recordsView(MainWindow* window);
receive::Channel1SettingsItems channel1Settings(MainWindow* window);

}  // namespace app
