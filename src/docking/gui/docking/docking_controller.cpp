#include "docking/docking_controller.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "docking/docking_wire.h"
#include "net/http_request.h"
#include "net/text_routines.h"
#include "ui/busy_bar.h"
#include "ui/control_group.h"
#include "docking/docking_pages.h"
#include "ui/form_request.h"
#include "ui/message_box.h"
#include "ui/record_view.h"
#include "ui/report_list.h"
#include "ui/widgets.h"

namespace docking {
namespace {
using ui::MsgAnswer;
using ui::MsgButtons;
using ui::MsgIcon;

// Clears `model`, flashes the busy bar and fills the model with the answer's records that match
// `filter` (all of them without one); the load controls are disabled until the answer is in.
void fillList(ui::LatestFetch& fetch, const QString& url, docking::DockingModel* model, QWidget* page,
              const QStringList& controls, QProgressBar* busyBar, const QString* filter) {
    ui::setControlsEnabled(page, controls, false);
    model->clear();
    ui::flashBusyBar(busyBar);
    const std::optional<QString> wanted = filter ? std::optional<QString>(*filter) : std::nullopt;
    const auto read = [wanted](const QString& body) {
        QList<DockingRecord> shown;
        for (const DockingRecord& r : parseDockings(body))
            if (!wanted || r.matches(*wanted)) shown.append(r);
        return shown;
    };
    fetch.start<QList<DockingRecord>>(
        url, read,
        [model = QPointer<docking::DockingModel>(model), page = QPointer<QWidget>(page), controls](
            const QList<DockingRecord>& shown) {
            if (!model) return;
            model->append(shown);
            ui::setControlsEnabled(page, controls, true);
        });
}
}  // namespace

DockingController::DockingController(const DockingView& view, kernel::PlatformAccess access, QObject* parent)
    : QObject(parent),
      menus_(view.menus),
      busyBar_(view.busyBar),
      mine_(view.mine),
      public_(view.publicList),
      access_(std::move(access)) {
    docking::MyDockingPage* m = view.mine;
    connect(m->searchButton, &QPushButton::clicked, this, &DockingController::searchMine);
    connect(m->refreshButton, &QPushButton::clicked, this, &DockingController::loadMine);
    connect(m->deleteButton, &QPushButton::clicked, this, &DockingController::deleteDocking);
    connect(m->joinButton, &QPushButton::clicked, this, &DockingController::showJoinBox);
    connect(m->confirmButton, &QPushButton::clicked, this, &DockingController::confirmJoin);
    connect(m->cancelButton, &QPushButton::clicked, this, &DockingController::cancelJoin);
    docking::PublicDockingPage* p = view.publicList;
    connect(p->searchButton, &QPushButton::clicked, this, &DockingController::searchPublic);
    connect(p->refreshButton, &QPushButton::clicked, this, &DockingController::loadPublic);
    ui::onRightClick(m->list, this, [this](int row, QPoint at) { myListMenu(row, at); });
    ui::onRightClick(p->list, this, [this](int row, QPoint at) { publicListMenu(row, at); });
    connectMenus();
}

void DockingController::connectMenus() {
    const DockingMenus& m = menus_;
    auto on = [this](QAction* item, void (DockingController::*slot)()) {
        connect(item, &QAction::triggered, this, slot);
    };
    for (QAction* refresh : {m.runningDocking.refresh, m.pausedDocking.refresh, m.myDockings.refresh})
        on(refresh, &DockingController::loadMine);
    on(m.publicDocking.refresh, &DockingController::loadPublic);
    on(m.publicDocking.join, &DockingController::joinPublic);
    on(m.runningDocking.remove, &DockingController::deleteDocking);
    on(m.pausedDocking.remove, &DockingController::deleteDocking);
    on(m.runningDocking.pauseOrResume, &DockingController::pauseDocking);
    on(m.pausedDocking.pauseOrResume, &DockingController::resumeDocking);
    on(m.runningDocking.copyCode, &DockingController::copyCode);
    on(m.pausedDocking.copyCode, &DockingController::copyCode);
}

void DockingController::fillMine(const QString* filter) {
    fillList(mineFetch_, dockingUrl(access_, DockingRequest::MyList), mine_->records, mine_,
             docking::MyDockingPage::loadControls(), busyBar_, filter);
}

void DockingController::fillPublic(const QString* filter) {
    fillList(publicFetch_, dockingUrl(access_, DockingRequest::PublicList), public_->records, public_,
             docking::PublicDockingPage::loadControls(), busyBar_, filter);
}

void DockingController::loadMine() {
    if (!mine_) return;
    mine_->search->clear();
    fillMine(nullptr);
}

void DockingController::searchMine() {
    if (!mine_) return;
    const QString text = net::removeSpaces(mine_->search->text());
    mine_->search->setText(text);
    if (text.isEmpty()) {
        ui::showMessage(QStringLiteral("请输入要查询的对接码/ID/名称"), MsgIcon::Question);
        return;
    }
    fillMine(&text);
}

void DockingController::loadPublic() {
    if (!public_) return;
    public_->search->clear();
    fillPublic(nullptr);
}

void DockingController::searchPublic() {
    if (!public_) return;
    const QString text = public_->search->text();
    fillPublic(&text);
}

void DockingController::showJoinBox() {
    if (!mine_) return;
    mine_->joinCode->clear();
    mine_->joinBox->setVisible(true);
}

void DockingController::cancelJoin() {
    if (mine_) mine_->joinBox->setVisible(false);
}

void DockingController::send(DockingRequest request, const QString& code, QWidget* page,
                             const QStringList& controls, std::function<void(const QString&)> answered) {
    // A code that could bend the request (one listed by the platform included) is never sent.
    const QString url = dockingUrl(access_, request, code);
    if (url.isEmpty()) {
        ui::showMessage(dockingCodeRefusal(code).value_or(QStringLiteral("对接码输入错误")), MsgIcon::Question);
        return;
    }
    ui::exchangeOffGui(
        tasks_, page, controls, net::getText(url),
        [page = QPointer<QWidget>(page), controls, answered = std::move(answered)](const QString& body) {
            // The controls are back before the answer is acted on: a reload it starts
            // disables its own.
            ui::setControlsEnabled(page, controls, true);
            answered(body);
            return false;
        });
}

void DockingController::confirmJoin() {
    if (!mine_) return;
    const QString code = mine_->joinCode->text().trimmed();
    if (!isUsableCode(code)) {
        ui::showMessage(QStringLiteral("对接码输入错误"), MsgIcon::Question);
        return;
    }
    send(DockingRequest::Join, code, mine_, docking::MyDockingPage::requestControls(),
         [this](const QString& body) {
             if (!mine_) return;
             if (!isSuccess(body)) {
                 ui::showReply(body);
                 return;
             }
             mine_->joinBox->setVisible(false);
             loadMine();
         });
}

void DockingController::joinPublic() {
    if (!public_) return;
    const int row = ui::currentSourceRow(public_->list);
    const QString code = public_->records->cell(row, dockingColumn::kCode).trimmed();
    if (code.isEmpty()) return;
    send(DockingRequest::Join, code, public_, docking::PublicDockingPage::requestControls(),
         [](const QString& body) { ui::showReply(body); });
}

int DockingController::currentMine(QString* code, QString* status) const {
    const int row = ui::currentSourceRow(mine_->list);
    *code = mine_->records->cell(row, dockingColumn::kCode);
    if (status) *status = mine_->records->cell(row, dockingColumn::kStatus);
    return row;
}

void DockingController::deleteDocking() {
    if (!mine_) return;
    mine_->search->clear();
    QString code;
    const int row = currentMine(&code);
    if (!isUsableCode(code)) {
        ui::showMessage(QStringLiteral("请选择要删除的对接"), MsgIcon::Question);
        return;
    }
    const quint64 key = mine_->records->keyAt(row);
    if (ui::showMessage(QStringLiteral("删除对接"), MsgIcon::None, MsgButtons::YesNo, {},
                        QStringLiteral("对接码 ") + code) != MsgAnswer::Yes)
        return;
    send(DockingRequest::Delete, code, mine_, docking::MyDockingPage::requestControls(),
         [this, key](const QString& body) {
             if (!mine_) return;
             if (!isSuccess(body)) {
                 ui::showReply(body);
                 return;
             }
             // The list may have been reloaded meanwhile: only the row that was asked about goes.
             mine_->records->removeAt(mine_->records->rowOfKey(key));
         });
}

void DockingController::setMineStatus(quint64 key, const QString& status) {
    const int row = mine_->records->rowOfKey(key);
    if (const DockingRecord* r = mine_->records->recordAt(row)) {
        DockingRecord changed = *r;
        changed.status = status;
        mine_->records->setRecord(row, changed);
    }
}

void DockingController::pauseDocking() {
    switchDocking(true);
}

void DockingController::resumeDocking() {
    switchDocking(false);
}

void DockingController::switchDocking(bool pause) {
    if (!mine_) return;
    QString code, status;
    const int row = currentMine(&code, &status);
    if (!isUsableCode(code)) {
        ui::showMessage(QStringLiteral("操作对接失败"), MsgIcon::Question);
        return;
    }
    // Pausing acts only on a running docking; the resume menu is offered only for paused ones.
    if (pause && status != kRunning) return;
    const quint64 key = mine_->records->keyAt(row);
    const QString question = pause ? QStringLiteral("暂停对接") : QStringLiteral("恢复对接");
    if (ui::showMessage(question, MsgIcon::None, MsgButtons::YesNo, {}, QStringLiteral("对接码 ") + code) !=
        MsgAnswer::Yes)
        return;
    send(DockingRequest::PauseOrResume, code, mine_, docking::MyDockingPage::requestControls(),
         [this, key, pause](const QString& body) {
             if (!mine_) return;
             if (isSuccess(body))
                 setMineStatus(key, pause ? kPaused : kRunning);
             else
                 ui::showReply(body);
         });
}

void DockingController::copyCode() {
    if (!mine_) return;
    QString code;
    currentMine(&code);
    ui::copyOrTell(mine_.data(), code, QStringLiteral("对接码"));
}

void DockingController::myListMenu(int row, const QPoint& at) {
    const QString code = mine_->records->cell(row, dockingColumn::kCode);
    const QString status = mine_->records->cell(row, dockingColumn::kStatus);
    const DockingMenus& m = menus_;
    QMenu* menu = code.isEmpty()      ? m.myDockings.menu
                  : status == kPaused ? m.pausedDocking.menu
                                      : m.runningDocking.menu;
    menu->popup(at);
}

void DockingController::publicListMenu(int row, const QPoint& at) {
    if (public_->records->cell(row, dockingColumn::kCode).trimmed().isEmpty()) return;
    menus_.publicDocking.menu->popup(at);
}

}  // namespace docking
