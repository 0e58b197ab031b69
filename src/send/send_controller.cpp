#include "send/send_controller.h"

#include "send/send_table_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "kernel/clock.h"
#include "kernel/gui_thread.h"
#include "kernel/tasks.h"
#include "kernel/waiting.h"
#include "kernel/workers.h"
#include "net/gbk.h"
#include "net/text_routines.h"
#include "projects/project_items.h"
#include "send/result_poller.h"
#include "send/send_list.h"
#include "send/send_projects.h"
#include "send/take_count.h"
#include "ui/control_group.h"
#include "ui/message_box.h"
#include "ui/report_list.h"
#include "ui/send_panel.h"

namespace sending {
namespace {
constexpr int kTakePauseMs = 1000;
constexpr int kGiveBackPauseMs = 400;
constexpr int kSubmitPauseMs = 300;
constexpr int kSubmitTimeoutMs = 5000;
constexpr int kFavouritesDelayMs = 300;
constexpr int kSearchDelayMs = 100;
constexpr int kGivenNumberMinBytes = 7;

// Renting on a worker: `count` attempts 1000 ms apart; rented rows and the end are handed back to the
// GUI thread.
void takeNumbersWorker(const kernel::PlatformAccess& access, const TakeRequest& request, int count,
                       QPointer<SendList> list, QPointer<QPushButton> button,
                       std::shared_ptr<std::atomic<bool>> closed) {
    if (isProjectId(request.projectId)) {
        for (int i = 0; i < count && !*closed; ++i) {
            const QString body = kernel::fetchText(takeUrl(access, request));
            const TakeReply reply = readTakeReply(body);
            if (reply.ok) {
                kernel::postTo(list,
                               [record = rentedRecord(reply.phone, request.projectId, kernel::clock().now())](
                                   SendList& l) { l.append(record); });
            } else if (reply.refused) {
                ui::showMessage(body);
                if (stopsTaking(body)) break;
            }
            kernel::delayPumping(kTakePauseMs);
        }
    }
    kernel::postTo(button, [](QPushButton& b) { b.setEnabled(true); });
}
}  // namespace

SendController::SendController(ui::SendPanel* panel, kernel::PlatformAccess access)
    : QObject(panel),
      panel_(panel),
      access_(std::move(access)),
      list_(new SendList(this)),
      model_(new SendTableModel(list_, this)),
      poller_(std::make_unique<ResultPoller>(list_, access_)) {
    panel->showRows(model_);
    connectPanel();
}

SendController::~SendController() {
    *closed_ = true;
    stopPoller();
}

void SendController::connectPanel() {
    ui::SendPanel* p = panel_;
    connect(p->refreshButton, &QPushButton::clicked, this, &SendController::reloadFavourites);
    connect(p->searchButton, &QPushButton::clicked, this, &SendController::searchProjects);
    // Only the user's choice of a project narrows the send numbers; fills from code do not.
    connect(p->projects, &QComboBox::activated, this, &SendController::selectProject);
    connect(p->takeButton, &QPushButton::clicked, this, &SendController::takeNumbers);
    connect(p->givenButton, &QPushButton::clicked, this, &SendController::takeGivenNumber);
    connect(p->releaseAll, &QPushButton::clicked, this, [this] { giveBackAll(GiveBack::Release); });
    connect(p->blacklistAll, &QPushButton::clicked, this, [this] { giveBackAll(GiveBack::Blacklist); });
    connect(p->submitButton, &QPushButton::clicked, this, &SendController::submitSms);
    connect(p->loopBox, &QCheckBox::clicked, this,
            [this](bool ticked) { loopMode_ = ticked ? QStringLiteral("2") : QStringLiteral("1"); });
    connect(p->rows, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& at) { toggleRow(at.row()); });
    p->rows->installEventFilter(this);
}

// Space on the current row toggles it, as a click does.
bool SendController::eventFilter(QObject* watched, QEvent* event) {
    if (panel_ && watched == panel_->rows && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        if (const QModelIndex at = panel_->rows->currentIndex(); at.isValid()) toggleRow(at.row());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void SendController::startPoller() {
    poller_->start();
}

void SendController::stopPoller() {
    poller_->stop();
}

void SendController::reloadFavourites() {
    directory_.clear();
    QPointer<SendController> self(this);
    kernel::startWorker([access = access_, self] {
        kernel::delayPumping(kFavouritesDelayMs);
        kernel::postTo(self, [](SendController& c) {
            if (c.panel_) c.panel_->projects->clear();
        });
        const SendProjectFill fill = sendFavouritesFill(kernel::fetchText(favouritesUrl(access)));
        kernel::postTo(self, [fill](SendController& c) { c.applyFill(fill); });
    });
}

void SendController::searchProjects() {
    const QString keyword = net::removeSpaces(panel_->projectSearch->text());
    if (keyword.isEmpty()) {
        ui::showMessage(QStringLiteral("请输入项目ID或关键字"), ui::MsgIcon::Question);
        return;
    }
    QPointer<SendController> self(this);
    ui::ControlGroupGuard guard(panel_, ui::SendPanel::listControls());
    directory_.clear();
    panel_->projects->clear();
    kernel::delayPumping(kSearchDelayMs);
    const QString body = kernel::fetchText(searchUrl(access_, keyword));
    if (self) applyFill(sendSearchFill(body));
}

void SendController::applyFill(const SendProjectFill& fill) {
    if (!panel_) return;
    directory_ = fill.directory;
    panel_->projects->clear();
    panel_->projects->addItems(fill.projectItems);
    if (fill.found) {
        panel_->sendNumbers->clear();
        panel_->sendNumbers->addItems(sendNumbersFor(directory_));
    }
    panel_->sendNumbers->setCurrentIndex(0);
    panel_->projects->setCurrentIndex(0);
}

void SendController::selectProject() {
    const QString displayName = displayNameOfItem(panel_->projects->currentText());
    if (displayName.isEmpty()) return;
    panel_->sendNumbers->clear();
    panel_->sendNumbers->addItems(sendNumbersFor(directory_, displayName));
    panel_->sendNumbers->setCurrentIndex(0);
}

TakeRequest SendController::takeRequest() const {
    const ui::SendPanel& p = *panel_;
    receive::FilterChoice choice;
    choice.operatorIndex = p.operatorCombo->currentIndex();
    choice.operatorText = p.operatorCombo->currentText();
    choice.regionText = p.regionCombo->currentText();
    choice.cardIndex = p.cardCombo->currentIndex();
    choice.cardText = p.cardCombo->currentText();
    return {projects::projectIdOfItem(p.projects->currentText()), receive::rentFilters(choice), loopMode_};
}

void SendController::takeNumbers() {
    if (panel_->projects->currentText().contains(QStringLiteral("您未收藏"))) {
        ui::showMessage(QStringLiteral("请先收藏项目,再取手机号!"));
        return;
    }
    const TakeCount count = readTakeCount(panel_->count->text());
    if (count.capped) {
        QPointer<SendController> self(this);
        panel_->count->setText(QString::number(count.count));
        ui::showMessage(kTakeCountCapped);
        if (!self || !panel_) return;
    }
    panel_->content->clear();
    panel_->takeButton->setEnabled(false);
    kernel::startWorker([access = access_, request = takeRequest(), n = count.count,
                         list = QPointer<SendList>(list_), button = QPointer<QPushButton>(panel_->takeButton),
                         closed = closed_] { takeNumbersWorker(access, request, n, list, button, closed); });
}

void SendController::takeGivenNumber() {
    QPointer<SendController> self(this);
    giveBackAll(GiveBack::Release);
    if (!self || !panel_) return;
    ui::ControlGroupGuard guard(panel_, ui::SendPanel::listControls());
    panel_->content->clear();
    const QString typed = panel_->givenNumber->text();
    if (net::gbkLength(net::removeSpaces(typed)) < kGivenNumberMinBytes) {
        ui::showMessage(QStringLiteral("指定手机号码错误"), ui::MsgIcon::Question);
        return;
    }
    const TakeRequest request = takeRequest();
    if (!isProjectId(request.projectId)) return;
    const QString body = kernel::fetchText(takeUrl(access_, request, typed));
    if (!self || !panel_) return;
    const TakeReply reply = readTakeReply(body);
    if (reply.refused)
        ui::showMessage(body, ui::MsgIcon::Question);
    else if (reply.ok)
        list_->append(rentedRecord(reply.phone, request.projectId, kernel::clock().now()));
}

// Rows are visited first to last; every row not yet submitted is given back under its own project and
// removed. The position follows the visited row's key, so rows added meanwhile are visited too.
void SendController::giveBackAll(GiveBack how) {
    if (!panel_) return;
    QPointer<SendList> list = list_;
    ui::ControlGroupGuard guard(panel_, ui::SendPanel::listControls());
    int at = 0;
    while (list && at < list->count()) {
        const SendRecord row = list->at(at);
        if (row.state == kStateSubmitted) {
            ++at;
        } else {
            const bool answered =
                !kernel::fetchText(how == GiveBack::Release ? releaseUrl(access_, row.projectId, row.phone)
                                                            : blacklistUrl(access_, row.projectId, row.phone))
                     .isEmpty();
            if (!list) return;
            Q_EMIT list->givenBack(row, how == GiveBack::Blacklist, answered);
            if (const int now = list->indexOf(row.key); now >= 0) at = now;
            list->remove(row.key);
        }
        kernel::delayPumping(kGiveBackPauseMs);
    }
}

void SendController::releaseAllNow() {
    giveBackAll(GiveBack::Release);
}

void SendController::submitSms() {
    const QString sendNumber = panel_->sendNumbers->currentText();
    if (sendNumber.isEmpty()) {
        ui::showMessage(QStringLiteral("请选择发送号码"), ui::MsgIcon::Question);
        return;
    }
    const QString content = panel_->content->text();
    if (net::removeSpaces(content).isEmpty()) {
        ui::showMessage(QStringLiteral("请输入发送内容"), ui::MsgIcon::Question);
        return;
    }
    QPointer<SendList> list = list_;
    ui::ControlGroupGuard guard(panel_, ui::SendPanel::listControls());
    for (int at = 0; list && at < list->count(); ++at) {
        const SendRecord row = list->at(at);
        if (row.ticked && row.state == kStateWaiting) {
            const QString body = kernel::fetchText(
                submitUrl(access_, row.projectId, sendNumber, row.phone, content), kSubmitTimeoutMs);
            if (!list) return;
            // A row the poller stopped meanwhile keeps its stop: its number is already given back.
            list->update(row.key, [&](SendRecord& r) {
                if (r.state != kStateWaiting) return;
                r.sendStatus = body;
                if (submitSucceeded(body)) r.state = kStateSubmitted;
            });
            if (const int now = list->indexOf(row.key); now >= 0) at = now;
        }
        kernel::delayPumping(kSubmitPauseMs);
    }
}

void SendController::toggleRow(int row) {
    SendList* list = list_;
    if (row < 0 || row >= list->count()) return;
    list->update(list->at(row).key, [](SendRecord& r) {
        if (r.ticked)
            r.ticked = false;
        else if (r.tickable())
            r.ticked = true;
    });
}

}  // namespace sending
