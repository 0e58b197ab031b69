#include "projects/catalogue_controller.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "net/http_request.h"
#include "net/text_routines.h"
#include "projects/project_items.h"
#include "projects/project_wire.h"
#include "ui/ask.h"
#include "ui/control_group.h"
#include "ui/message_box.h"
#include "projects/project_list_page.h"
#include "ui/report_list.h"

namespace projects {
namespace {
using Window = QPointer<ProjectListPage>;
using Combo = QPointer<QComboBox>;

// A whole catalogue has at least this many lines, the status line included.
constexpr int kCompleteCatalogueLines = 10;

// The short busy flash of the catalogue page's progress bar (about 200 ms) before a request.
kernel::Work<void> flashBusyBar(Window window) {
    kernel::postTo(window, [](ProjectListPage& w) {
        w.busyBar->setVisible(true);
        w.busyBar->setValue(60);
    });
    co_await kernel::pause(100);
    kernel::postTo(window, [](ProjectListPage& w) { w.busyBar->setValue(120); });
    co_await kernel::pause(100);
    kernel::postTo(window, [](ProjectListPage& w) { w.busyBar->setVisible(false); });
}

kernel::Work<void> clearProjectList(Window window) {
    co_await kernel::onGui(window,
                           [](ProjectListPage& w) { w.projects->reportModel()->clear(); });
}

// One batch insert, so thousands of rows fill without a stall.
kernel::Work<void> fillProjectList(Window window, QList<ProjectListRow> rows) {
    QList<QStringList> cells;
    QList<bool> ticks;
    cells.reserve(rows.size());
    ticks.reserve(rows.size());
    for (const ProjectListRow& r : rows) {
        cells.append(r.cells);
        ticks.append(r.checked);
    }
    // Named, not a temporary of the co_await expression: the compiler in use destroys the captures
    // of such a temporary twice.
    const auto fill = [cells, ticks](ProjectListPage& w) {
        w.projects->reportModel()->appendRows(cells, ticks);
    };
    co_await kernel::onGui(window, fill);
}

// Fills the receive combo and selects the item naming the project of `chosen` (empty: the first).
kernel::Work<void> fillReceiveCombo(Combo combo, QStringList items, QString chosen = {}) {
    const auto fill = [items, chosen](QComboBox& box) {
        box.clear();
        box.addItems(items);
        box.setCurrentIndex(itemKeepingChoice(items, chosen));
    };
    co_await kernel::onGui(combo, fill);
}

kernel::Work<void> clearReceiveCombo(Combo combo) {
    co_await kernel::onGui(combo, [](QComboBox& box) { box.clear(); });
}

kernel::Work<void> searchCatalogue(QString url, Window window) {
    co_await clearProjectList(window);
    co_await flashBusyBar(window);
    const QString body = co_await net::getText(url);
    const QList<ProjectListRow> rows = catalogueRows(parseCatalogue(body));
    co_await fillProjectList(window, rows);
}

kernel::Work<void> loadWholeCatalogue(QString url, Window window) {
    co_await kernel::onGui(window, [](ProjectListPage& w) {
        w.status->setText(QStringLiteral("正在加载项目，项目有点多，请等待。。。"));
        w.search->clear();
    });
    co_await flashBusyBar(window);
    co_await clearProjectList(window);
    const QString body = co_await net::getText(url);
    const CatalogueAnswer answer = parseCatalogue(body);
    const QList<ProjectListRow> rows = catalogueRows(answer);
    co_await fillProjectList(window, rows);
    const bool complete = answer.lineCount >= kCompleteCatalogueLines;
    co_await kernel::onGui(window, [complete](ProjectListPage& w) {
        w.status->setText(complete ? QStringLiteral("全部项目加载完成！")
                                                : QStringLiteral("项目加载失败！"));
    });
}

kernel::Work<void> showMyFavourites(QString url, Window window) {
    co_await clearProjectList(window);
    co_await flashBusyBar(window);
    const QString body = co_await net::getText(url);
    const QList<ProjectListRow> rows = favouriteRows(body);
    co_await fillProjectList(window, rows);
}

// `chosen` is the item selected when the reload was asked for: it stays selected while its project is
// still a favourite, so coming back to the tab never swaps the project that the next rent is for.
// A reload that gets no answer keeps the list shown: the favourites did not change because the platform
// was silent, and "您未收藏…" would stay after it came back.
kernel::Work<void> reloadReceiveFavourites(QString url, Combo window, QString chosen) {
    const net::TextAnswer answer = co_await net::getAnswer(url);
    if (!answer.answered) co_return;
    const QStringList items = receiveFavouriteItems(answer.text);
    co_await fillReceiveCombo(window, items, chosen);
}

kernel::Work<void> searchReceiveProjects(QString url, Combo window) {
    co_await clearReceiveCombo(window);
    co_await kernel::pause(300);
    const QString body = co_await net::getText(url);
    const QStringList items = receiveSearchItems(body);
    co_await fillReceiveCombo(window, items);
}

kernel::Work<void> removeFavourite(QString url, Window window) {
    co_await flashBusyBar(window);
    co_await net::getText(url);
}

// The row is found again by key: the list may have changed while the request ran.
kernel::Work<void> addFavourite(QString url, quint64 key, Window window) {
    co_await flashBusyBar(window);
    const QString body = co_await net::getText(url);
    if (body.contains(QStringLiteral("成功"))) {
        co_await kernel::onGui(window, [key](ProjectListPage& w) {
            ui::ReportModel* model = w.projects->reportModel();
            if (const int at = model->rowOfKey(key); at >= 0) model->setChecked(at, true);
        });
        co_return;
    }
    co_await ui::ask(QStringLiteral("收藏失败"), ui::MsgIcon::Question);
}

}  // namespace

CatalogueController::CatalogueController(ProjectListPage* page, const FavouritesBox& favourites,
                                         kernel::PlatformAccess access, QObject* parent)
    : QObject(parent), page_(page), favourites_(favourites), access_(std::move(access)) {
    connect(page->searchButton, &QPushButton::clicked, this, &CatalogueController::startCatalogueSearch);
    connect(page->refreshButton, &QPushButton::clicked, this, &CatalogueController::startWholeCatalogueLoad);
    connect(page->favouritesButton, &QPushButton::clicked, this, &CatalogueController::startMyFavourites);
    connect(page->projects->reportModel(), &ui::ReportModel::userToggled, this,
            &CatalogueController::toggleFavourite);
    connect(favourites.searchButton, &QPushButton::clicked, this,
            &CatalogueController::startReceiveSearch);
    connect(favourites.refreshButton, &QPushButton::clicked, this,
            &CatalogueController::refreshReceiveFavourites);
}

void CatalogueController::runOnProjectList(kernel::Work<void> work, std::function<void()> then) {
    ui::runWithControlsDisabled(tasks_, page_, projects::ProjectListPage::actionControls(), std::move(work),
                                std::move(then));
}

void CatalogueController::runOnReceivePanel(kernel::Work<void> work, std::function<void()> then) {
    ui::runWithControlsDisabled(tasks_, favourites_.panel, favourites_.actionControls, std::move(work),
                                std::move(then));
}

void CatalogueController::startWholeCatalogueLoad() {
    if (catalogueLoading_ || !page_) return;
    catalogueLoading_ = true;
    runOnProjectList(loadWholeCatalogue(catalogueUrl(access_, QString()), page_),
                     [this] { catalogueLoading_ = false; });
}

void CatalogueController::startReceiveFavouritesReload() {
    if (!favourites_.panel) return;
    receiveFavouritesLoading_ = true;
    runOnReceivePanel(reloadReceiveFavourites(favouritesUrl(access_, ProjectKind::Receive), favourites_.box,
                                              favourites_.box->currentText()),
                      [this] { receiveFavouritesLoading_ = false; });
}

void CatalogueController::refreshReceiveFavourites() {
    if (!favourites_.panel) return;
    favourites_.search->clear();
    if (receiveFavouritesLoading_) return;
    startReceiveFavouritesReload();
}

void CatalogueController::startCatalogueSearch() {
    if (!page_) return;
    const QString keyword = page_->search->text();
    if (keyword.isEmpty()) {
        ui::showMessage(QStringLiteral("请输入搜索内容"), ui::MsgIcon::Question);
        return;
    }
    if (ui::showRefusal(searchTextRefusal(keyword))) return;
    runOnProjectList(searchCatalogue(catalogueUrl(access_, keyword), page_));
}

void CatalogueController::startMyFavourites() {
    if (!page_) return;
    runOnProjectList(showMyFavourites(favouritesUrl(access_, ProjectKind::Receive), page_));
}

void CatalogueController::startReceiveSearch() {
    if (!favourites_.panel) return;
    const QString keyword = net::removeSpaces(favourites_.search->text());
    if (keyword.isEmpty()) {
        ui::showMessage(QStringLiteral("请输入项目ID或关键字"), ui::MsgIcon::Question);
        return;
    }
    if (ui::showRefusal(searchTextRefusal(keyword))) return;
    runOnReceivePanel(searchReceiveProjects(catalogueUrl(access_, keyword), favourites_.box));
}

void CatalogueController::toggleFavourite(int row, bool ticked) {
    if (!page_) return;
    ui::ReportView* view = page_->projects;
    ui::ReportModel* model = view->reportModel();
    // One favourite request at a time: the list is disabled while it runs, and a tick that still gets
    // through (from code) is undone.
    if (toggling_) {
        model->setChecked(row, !ticked);
        return;
    }
    view->setCurrentIndex(model->index(row, projectColumn::kId));
    const QString id = model->cell(row, projectColumn::kId);
    if (!isFavouritableId(id)) return;

    toggling_ = true;
    const QStringList list{view->objectName()};
    ui::setControlsEnabled(page_, list, false);
    auto done = [this, list] {
        if (page_) ui::setControlsEnabled(page_, list, true);
        toggling_ = false;
    };
    if (!ticked) {
        tasks_.start(
            removeFavourite(access_.url(net::Api::RemoveFavourite, {{QStringLiteral("id"), id}}), page_),
            done);
        return;
    }
    const QString param =
        favouriteIdParam(id, model->cell(row, projectColumn::kName), model->cell(row, projectColumn::kPrice));
    tasks_.start(addFavourite(access_.url(net::Api::AddFavourite, {{QStringLiteral("id"), param}}),
                              model->keyAt(row), page_),
                 done);
}

}  // namespace projects
