#include "projects/catalogue_controller.h"

#include "ui/main_window.h"

namespace projects {

// Filled in by the catalogue work; until then the main window's slots do nothing.
CatalogueController::CatalogueController(ui::MainWindow* window) : QObject(window), window_(window) {}
void CatalogueController::startWholeCatalogueLoad() {}
void CatalogueController::startReceiveFavouritesReload() {}
void CatalogueController::refreshReceiveFavourites() {}

}  // namespace projects
