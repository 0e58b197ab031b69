#include "send/send_controller.h"

#include "send/send_table_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "net/text_routines.h"
#include "projects/project_items.h"
#include "projects/project_wire.h"
#include "renting/give_back_all_question.h"
#include "renting/panel_set.h"
#include "renting/renting_notices.h"
#include "renting/renting_run.h"
#include "send/result_poller.h"
#include "send/send_give_back.h"
#include "send/send_project_runs.h"
#include "send/submitting.h"
#include "send/take_numbers.h"
#include "send/send_list.h"
#include "send/send_projects.h"
#include "send/take_count.h"
#include "ui/control_group.h"
#include "ui/message_box.h"
#include "ui/report_list.h"
#include "send/send_panel.h"

namespace sending {
namespace {
const QString kNothingTicked = QStringLiteral("请勾选要发送短信的号码");

}  // namespace

SendController::SendController(sending::SendPanel* panel, kernel::PlatformAccess access)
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
    stopPoller();
}

void SendController::connectPanel() {
    sending::SendPanel* p = panel_;
    connect(p->refreshButton, &QPushButton::clicked, this, &SendController::reloadFavourites);
    connect(p->searchButton, &QPushButton::clicked, this, &SendController::searchProjects);
    // Only the user's choice of a project narrows the send numbers; fills from code do not.
    connect(p->projects, &QComboBox::activated, this, &SendController::selectProject);
    // A renting run holds the other renting button and the give-backs; submitting and searching go on.
    renting_ = new renting::RentingRun(
        renting::kSendPanel, p->takeButton, p,
        {p->givenButton->objectName(), p->releaseAll->objectName(), p->blacklistAll->objectName()}, this);
    connect(p->takeButton, &QPushButton::clicked, this, &SendController::takeNumbers);
    connect(p->givenButton, &QPushButton::clicked, this, &SendController::takeGivenNumber);
    connect(p->releaseAll, &QPushButton::clicked, this, [this] { giveBackAll(false); });
    connect(p->blacklistAll, &QPushButton::clicked, this, [this] { giveBackAll(true); });
    connect(p->submitButton, &QPushButton::clicked, this, &SendController::submitSms);
    connect(p->loopBox, &QCheckBox::clicked, this,
            [this](bool ticked) { loopMode_ = ticked ? QStringLiteral("2") : QStringLiteral("1"); });
    connect(p->rows, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& at) { toggleRow(at.row()); });
    rowsView_ = p->rows;
    p->rows->installEventFilter(this);
}

// Space on the current row toggles it, as a click does.
// Only key presses are looked at, and the view is only compared until then: it also sends events while
// it is being destroyed, when it is no longer a QAbstractItemView.
bool SendController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == rowsView_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        const QModelIndex at = static_cast<QAbstractItemView*>(watched)->currentIndex();
        if (at.isValid()) toggleRow(at.row());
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

void SendController::stopRenting(std::function<void()> whenStopped) {
    tasks_.cancelAll();
    renting_->stop([this, whenStopped = std::move(whenStopped)]() mutable {
        tasks_.whenIdle(std::move(whenStopped));
    });
}

void SendController::runWithListControlsDisabled(kernel::Work<void> work) {
    // The take button too: a give-back visits rows added meanwhile, and would give a new rent back.
    const QStringList held = QStringList(sending::SendPanel::listControls()) << panel_->takeButton->objectName();
    ui::runWithControlsDisabled(tasks_, panel_, held, std::move(work));
}

TakeRequest SendController::takeRequest() const {
    const sending::SendPanel& p = *panel_;
    renting::FilterChoice choice;
    choice.operatorIndex = p.operatorCombo->currentIndex();
    choice.operatorText = p.operatorCombo->currentText();
    choice.regionText = p.regionCombo->currentText();
    choice.cardIndex = p.cardCombo->currentIndex();
    choice.cardText = p.cardCombo->currentText();
    return {projects::projectIdOfItem(p.projects->currentText()), renting::rentFilters(choice), loopMode_};
}

void SendController::takeNumbers() {
    QPointer<SendController> self(this);
    renting_->clicked([&]() -> std::optional<kernel::Work<void>> {
        if (panel_->projects->currentText().contains(QStringLiteral("您未收藏"))) {
            ui::showMessage(QStringLiteral("请先收藏项目,再取手机号!"));
            return std::nullopt;
        }
        const TakeCount count = readTakeCount(panel_->count->text());
        if (count.count < 1) {
            ui::showMessage(renting::kRentCountMissing, ui::MsgIcon::Question);
            return std::nullopt;
        }
        if (count.capped) {
            panel_->count->setText(QString::number(count.count));
            ui::showMessage(kTakeCountCapped);
            if (!self || !panel_) return std::nullopt;
        }
        panel_->content->clear();
        return takeNumbersRun(access_, ledger_, takeRequest(), count.count, QPointer<SendList>(list_),
                              chosenProjectSendNumbers());
    });
}

void SendController::takeGivenNumber() {
    renting_->clickedForOne(
        [&]() -> std::optional<kernel::Work<void>> {
            if (!panel_) return std::nullopt;
            return takeGivenNumberRun(access_, ledger_, QPointer<SendList>(list_), panel_, panel_->givenNumber->text(),
                                      takeRequest(), chosenProjectSendNumbers());
        },
        SendPanel::listControls());
}

void SendController::giveBackAll(bool blacklist) {
    if (!panel_) return;
    const renting::GiveBack kind = blacklist ? renting::GiveBack::Blacklist : renting::GiveBack::Release;
    // The rows not yet submitted go back; those whose text was not sent yet are asked about.
    if (!renting::confirmGiveBackAll(kind, listedForGiveBack(list_->records()), QStringLiteral("发短信号码列表")))
        return;
    runWithListControlsDisabled(giveBackAllRun(access_, QPointer<SendList>(list_), kind));
}

renting::ClosingGiveBack SendController::closingGiveBack() const {
    return sending::closingGiveBack(access_, list_);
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
    if (ui::showRefusal(contentRefusal(content))) return;
    // Rows whose last submit may have reached the platform are sent again only knowingly; "否" sends
    // nothing and shows them.
    const QList<SendRecord> doubtful = doubtfulRows(*list_);
    QPointer<SendController> self(this);
    if (!doubtful.isEmpty()) {
        QStringList phones;
        for (const SendRecord& r : doubtful) phones << r.phone;
        const auto show = [self, phones] {
            if (self) self->showRows(phones);
        };
        if (!ui::confirmSendingAgain(unansweredSubmit(phones), show) || !self || !panel_) return;
        for (const SendRecord& r : doubtful)
            list_->update(r.key, [](SendRecord& row) { row.submitUnanswered = false; });
    }
    const SubmitPlan plan = planSubmit(*list_, {sendNumber, projects::projectIdOfItem(panel_->projects->currentText()), {}},
                                       projectItems(), directory_);
    if (plan.numbers.isEmpty() && plan.untold.isEmpty()) {
        ui::showMessage(kNothingTicked, ui::MsgIcon::Question);
        return;
    }
    if (!plan.untold.isEmpty()) ui::showMessage(plan.untold.join(QStringLiteral("\r\n")), ui::MsgIcon::Warning);
    if (plan.numbers.isEmpty() || !self || !panel_) return;
    runWithListControlsDisabled(submitRun(access_, self, QPointer<SendList>(list_), plan.numbers, content));
}

void SendController::showRows(const QStringList& phones) {
    if (!panel_) return;
    ui::ReportView* view = panel_->rows;
    QItemSelectionModel* selection = view->selectionModel();
    if (!selection) return;
    selection->clearSelection();
    bool first = true;
    for (int row = 0; row < list_->count(); ++row) {
        if (!phones.contains(list_->at(row).phone)) continue;
        const QModelIndex at = view->model()->index(row, 0);
        selection->select(at, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (first) view->scrollTo(at);
        first = false;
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

void SendController::keepIn(const renting::Ledger& ledger) {
    ledger_ = ledger;
    renting_->keepIn(ledger);
}

int SendController::panelNumber() const {
    return renting::kSendPanel;
}

void SendController::logLine(const QString&) {
    // The send panel has no log box: the message box alone tells.
}

renting::JournalFollowing SendController::journalFollowing() const {
    return sending::journalFollowing(list_, access_);
}

}  // namespace sending
