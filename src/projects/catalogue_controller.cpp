#include "projects/catalogue_controller.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "kernel/gui_thread.h"
#include "kernel/tasks.h"
#include "kernel/waiting.h"
#include "kernel/workers.h"
#include "net/text_routines.h"
#include "projects/project_items.h"
#include "projects/project_wire.h"
#include "ui/channel1_panel.h"
#include "ui/control_group.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/project_list_page.h"
#include "ui/report_list.h"

namespace projects {
namespace {
using Shared = CatalogueController::Shared;

// A whole catalogue has at least this many lines, the status line included.
constexpr int kCompleteCatalogueLines = 10;

QString catalogueUrl(const Shared& s, const QString& keyword) {
    return s.access.url(net::Api::Catalogue,
                        {{QStringLiteral("lx"), QStringLiteral("1")}, {QStringLiteral("ss"), keyword}});
}

QString favouritesUrl(const Shared& s) {
    return s.access.url(net::Api::Favourites);
}

// Posts `fn(window)` to the GUI thread; it runs there if the window still exists. Workers never touch
// the window themselves.
template <typename Fn>
void withWindow(const Shared& s, Fn fn) {
    kernel::postTo(s.window, std::move(fn));
}

// The short busy flash of the catalogue page's progress bar (about 200 ms, events keep flowing).
void showBusyBar(const Shared& s) {
    withWindow(s, [](ui::MainWindow& w) {
        w.projectList->busyBar->setVisible(true);
        w.projectList->busyBar->setValue(60);
    });
    kernel::delayPumping(100);
    withWindow(s, [](ui::MainWindow& w) { w.projectList->busyBar->setValue(120); });
    kernel::delayPumping(100);
    withWindow(s, [](ui::MainWindow& w) { w.projectList->busyBar->setVisible(false); });
}

void clearProjectList(const Shared& s) {
    withWindow(s, [](ui::MainWindow& w) { w.projectList->projects->reportModel()->clear(); });
}

// One batch insert, so thousands of rows fill without a stall.
void fillProjectList(const Shared& s, const QList<ProjectListRow>& rows) {
    QList<QStringList> cells;
    QList<bool> ticks;
    cells.reserve(rows.size());
    ticks.reserve(rows.size());
    for (const ProjectListRow& r : rows) {
        cells.append(r.cells);
        ticks.append(r.checked);
    }
    withWindow(s, [cells, ticks](ui::MainWindow& w) {
        w.projectList->projects->reportModel()->appendRows(cells, ticks);
    });
}

void setStatus(const Shared& s, const QString& text) {
    withWindow(s, [text](ui::MainWindow& w) { w.projectList->status->setText(text); });
}

void fillReceiveCombo(const Shared& s, const QStringList& items) {
    withWindow(s, [items](ui::MainWindow& w) {
        QComboBox* combo = w.channel1->favourites;
        combo->clear();
        combo->addItems(items);
        combo->setCurrentIndex(0);
    });
}

void clearReceiveCombo(const Shared& s) {
    withWindow(s, [](ui::MainWindow& w) { w.channel1->favourites->clear(); });
}

// `keyword` is the search box's text when the button was clicked.
void searchCatalogue(const Shared& s, const QString& keyword) {
    ui::ControlGroupGuard guard(s.window, ui::ProjectListPage::actionControls());
    if (keyword.isEmpty()) {
        ui::showMessage(QStringLiteral("请输入搜索内容"), ui::MsgIcon::Question);
        return;
    }
    clearProjectList(s);
    showBusyBar(s);
    const QString body = kernel::fetchText(catalogueUrl(s, keyword));
    fillProjectList(s, catalogueRows(parseCatalogue(body)));
}

void loadWholeCatalogue(Shared& s) {
    int lineCount = 0;
    {
        ui::ControlGroupGuard guard(s.window, ui::ProjectListPage::actionControls());
        withWindow(s, [](ui::MainWindow& w) {
            w.projectList->status->setText(QStringLiteral("正在加载项目，项目有点多，请等待。。。"));
            w.projectList->search->clear();
        });
        showBusyBar(s);
        clearProjectList(s);
        const CatalogueAnswer answer = parseCatalogue(kernel::fetchText(catalogueUrl(s, QString())));
        lineCount = answer.lineCount;
        fillProjectList(s, catalogueRows(answer));
    }
    s.catalogueLoading = false;
    setStatus(s, lineCount >= kCompleteCatalogueLines ? QStringLiteral("全部项目加载完成！")
                                                      : QStringLiteral("项目加载失败！"));
}

void showMyFavourites(const Shared& s) {
    ui::ControlGroupGuard guard(s.window, ui::ProjectListPage::actionControls());
    clearProjectList(s);
    showBusyBar(s);
    fillProjectList(s, favouriteRows(kernel::fetchText(favouritesUrl(s))));
}

void reloadReceiveFavourites(Shared& s) {
    {
        ui::ControlGroupGuard guard(s.window, ui::Channel1Panel::actionControls());
        clearReceiveCombo(s);
        fillReceiveCombo(s, receiveFavouriteItems(kernel::fetchText(favouritesUrl(s))));
    }
    s.receiveFavouritesLoading = false;
}

// `typed` is the receive panel's search box text when the button was clicked.
void searchReceiveProjects(const Shared& s, const QString& typed) {
    const QString keyword = net::removeSpaces(typed);
    if (keyword.isEmpty()) {
        ui::showMessage(QStringLiteral("请输入项目ID或关键字"), ui::MsgIcon::Question);
        return;
    }
    ui::ControlGroupGuard guard(s.window, ui::Channel1Panel::actionControls());
    clearReceiveCombo(s);
    kernel::delayPumping(300);
    fillReceiveCombo(s, receiveSearchItems(kernel::fetchText(catalogueUrl(s, keyword))));
}

}  // namespace

CatalogueController::CatalogueController(ui::MainWindow* window, kernel::PlatformAccess access)
    : QObject(window), shared_(std::make_shared<Shared>()) {
    shared_->window = window;
    shared_->access = std::move(access);
    ui::ProjectListPage* page = window->projectList;
    connect(page->searchButton, &QPushButton::clicked, this, &CatalogueController::startCatalogueSearch);
    connect(page->refreshButton, &QPushButton::clicked, this, &CatalogueController::startWholeCatalogueLoad);
    connect(page->favouritesButton, &QPushButton::clicked, this, &CatalogueController::startMyFavourites);
    connect(page->projects->reportModel(), &ui::ReportModel::userToggled, this,
            &CatalogueController::toggleFavourite);
    connect(window->channel1->searchButton, &QPushButton::clicked, this,
            &CatalogueController::startReceiveSearch);
    connect(window->channel1->refreshButton, &QPushButton::clicked, this,
            &CatalogueController::refreshReceiveFavourites);
}

bool CatalogueController::catalogueLoading() const {
    return shared_->catalogueLoading;
}
bool CatalogueController::receiveFavouritesLoading() const {
    return shared_->receiveFavouritesLoading;
}

void CatalogueController::startWholeCatalogueLoad() {
    if (shared_->catalogueLoading.exchange(true)) return;
    kernel::startWorker([s = shared_] { loadWholeCatalogue(*s); });
}

void CatalogueController::startReceiveFavouritesReload() {
    shared_->receiveFavouritesLoading = true;
    kernel::startWorker([s = shared_] { reloadReceiveFavourites(*s); });
}

void CatalogueController::refreshReceiveFavourites() {
    if (shared_->window) shared_->window->channel1->projectSearch->clear();
    if (shared_->receiveFavouritesLoading.exchange(true)) return;
    kernel::startWorker([s = shared_] { reloadReceiveFavourites(*s); });
}

void CatalogueController::startCatalogueSearch() {
    const QString keyword = shared_->window ? shared_->window->projectList->search->text() : QString();
    kernel::startWorker([s = shared_, keyword] { searchCatalogue(*s, keyword); });
}

void CatalogueController::startMyFavourites() {
    kernel::startWorker([s = shared_] { showMyFavourites(*s); });
}

void CatalogueController::startReceiveSearch() {
    const QString typed = shared_->window ? shared_->window->channel1->projectSearch->text() : QString();
    kernel::startWorker([s = shared_, typed] { searchReceiveProjects(*s, typed); });
}

void CatalogueController::toggleFavourite(int row, bool ticked) {
    const std::shared_ptr<Shared> s = shared_;
    ui::ReportView* view = s->window->projectList->projects;
    ui::ReportModel* model = view->reportModel();
    // One favourite request at a time: the list is disabled while it runs, and a tick that still gets
    // through (from code) is undone.
    if (s->toggling) {
        model->setChecked(row, !ticked);
        return;
    }
    s->toggling = true;
    const ui::ControlGroupGuard listBusy(s->window->projectList, {view->objectName()});
    const struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{s->toggling};
    view->setCurrentIndex(model->index(row, projectColumn::kId));
    const QString id = model->cell(row, projectColumn::kId);
    if (!isFavouritableId(id)) return;

    if (!ticked) {
        showBusyBar(*s);
        kernel::fetchText(s->access.url(net::Api::RemoveFavourite, {{QStringLiteral("id"), id}}));
        return;
    }
    // The wait below lets events flow: the list may change meanwhile, so the row is found again by key.
    const quint64 key = model->keyAt(row);
    const QString param =
        favouriteIdParam(id, model->cell(row, projectColumn::kName), model->cell(row, projectColumn::kPrice));
    showBusyBar(*s);
    const QString body =
        kernel::fetchText(s->access.url(net::Api::AddFavourite, {{QStringLiteral("id"), param}}));
    if (body.contains(QStringLiteral("成功"))) {
        if (s->window) {
            ui::ReportModel* now = s->window->projectList->projects->reportModel();
            if (const int at = now->rowOfKey(key); at >= 0) now->setChecked(at, true);
        }
        return;
    }
    ui::showMessage(QStringLiteral("收藏失败"), ui::MsgIcon::Question);
}

}  // namespace projects
