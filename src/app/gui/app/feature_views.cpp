#include "app/feature_views.h"

#include <QLineEdit>
#include <QPushButton>

#include "app/main_window.h"
#include "projects/project_list_page.h"
#include "receive/channel1_panel.h"

namespace app {

projects::FavouritesBox channel1Favourites(MainWindow* window) {
    receive::Channel1Panel* panel = window->channel1;
    return {.panel = panel,
            .actionControls = receive::Channel1Panel::actionControls(),
            .box = panel->favourites,
            .search = panel->projectSearch,
            .searchButton = panel->searchButton,
            .refreshButton = panel->refreshButton};
}

docking::DockingView dockingView(MainWindow* window) {
    return {.mine = window->myDockings,
            .publicList = window->publicDockings,
            .menus = window->menus,
            .busyBar = window->projectList->busyBar};
}

finance::RecordsView recordsView(MainWindow* window) {
    return {.sms = window->smsRecords,
            .referral = window->referralRecords,
            .withdrawals = window->withdrawals,
            .recharges = window->recharges,
            .menus = window->menus,
            .busyBar = window->projectList->busyBar,
            .window = window,
            .showRecharges = window->pageShower(window->pageTab.recharges)};
}

receive::Channel1SettingsItems channel1Settings(MainWindow* window) {
    return {.extractionRules = window->menus.settings.extractionRules, .autoCopy = window->menus.settings.autoCopy};
}

}  // namespace app
