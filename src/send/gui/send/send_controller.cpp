#include "send/send_controller.h"

#include "send/send_table_model.h"

#include <QCheckBox>
#include <QHash>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "kernel/clock.h"
#include "net/gbk.h"
#include "net/http_request.h"
#include "net/text_routines.h"
#include "projects/project_items.h"
#include "projects/project_wire.h"
#include "renting/closing.h"
#include "renting/renting_notices.h"
#include "renting/renting_run.h"
#include "send/result_poller.h"
#include "send/send_list.h"
#include "send/send_projects.h"
#include "send/take_count.h"
#include "ui/ask.h"
#include "ui/control_group.h"
#include "ui/message_box.h"
#include "ui/report_list.h"
#include "ui/send_panel.h"
#include "ui/unanswered_request.h"

namespace sending {
namespace {
constexpr int kTakePauseMs = 1000;
constexpr int kGiveBackPauseMs = 400;
constexpr int kSubmitPauseMs = 300;
constexpr int kSubmitTimeoutMs = 5000;
constexpr int kFavouritesDelayMs = 300;
constexpr int kSearchDelayMs = 100;
constexpr int kGivenNumberMinBytes = 7;
const QString kNothingTicked = QStringLiteral("请勾选要发送短信的号码");

// Reads one take answer: a number becomes a row, and the intent is resolved by it, or as refused.
TakeReply takeAnswer(const QPointer<SendList>& list, const renting::RentAnswer& answer,
                     const TakeRequest& request, const QStringList& sendNumbers) {
    const TakeReply reply = readTakeReply(answer.text);
    if (!reply.ok) {
        renting::rentResolved(answer.intentKey);
        return reply;
    }
    SendRecord record = rentedRecord(reply.phone, request.projectId, kernel::clock().now());
    record.sendNumbers = sendNumbers;
    kernel::postTo(list, [record, key = answer.intentKey](SendList& l) {
        l.append(record);
        renting::rentResolved(key, record.phone);
    });
    return reply;
}

renting::RentIntent takeIntent(const TakeRequest& request) {
    return {renting::kSendPanel, request.projectId, {}, {}};
}

// A submit of the SMS for these numbers, as the questions about one without an answer name it.
ui::UnansweredRequest unansweredSubmit(const QStringList& phones) {
    return {QStringLiteral("号码 %1 的发送短信").arg(phones.join(QStringLiteral("、"))),
            QStringLiteral("发送列表")};
}

// Renting: `count` attempts 1000 ms apart; rented rows are handed to the list as they come.
// `sendNumbers`: the project's send numbers, kept on each rented row.
kernel::Work<void> takeNumbersRun(kernel::PlatformAccess access, TakeRequest request, int count,
                                  QPointer<SendList> list, QStringList sendNumbers) {
    const QString url = takeUrl(access, request);
    if (!isProjectId(request.projectId) || url.isEmpty()) co_return;
    // Named, never a temporary inside the co_await expression (see kernel::onGui).
    const renting::RentIntent intent = takeIntent(request);
    for (int i = 0; i < count; ++i) {
        const std::optional<renting::RentAnswer> answer =
            co_await renting::sendRent(net::getAnswer(url), intent);
        if (!answer) co_return;
        const QString& body = answer->text;
        const TakeReply reply = takeAnswer(list, *answer, request, sendNumbers);
        if (!reply.ok && reply.refused) {
            co_await ui::askReply(body);
            if (stopsTaking(body)) co_return;
        }
        co_await kernel::pause(kTakePauseMs);
    }
}

// `chosen` is the project item selected when the reload was asked for: it stays selected while it is
// still a favourite.
kernel::Work<void> reloadFavouritesRun(kernel::PlatformAccess access, QPointer<SendController> self,
                                       QPointer<ui::SendPanel> panel, QString chosen) {
    co_await kernel::pause(kFavouritesDelayMs);
    kernel::postTo(panel, [](ui::SendPanel& p) { p.projects->clear(); });
    const SendProjectFill fill = sendFavouritesFill(co_await net::getText(projects::favouritesUrl(access, projects::ProjectKind::Send)));
    kernel::postTo(self, [fill, chosen](SendController& c) { c.applyFill(fill, chosen); });
}

kernel::Work<void> searchRun(kernel::PlatformAccess access, QString keyword, QPointer<SendController> self) {
    co_await kernel::pause(kSearchDelayMs);
    const QString body = co_await net::getText(projects::catalogueUrl(access, keyword));
    // Named, never a temporary inside the co_await expression: the compiler would destroy its captures
    // twice there.
    const auto fill = [body](SendController& c) { c.applyFill(sendSearchFill(body)); };
    co_await kernel::onGui(self, fill);
}

// What a give-back does to its row: an answer removes it; without one it stays as "释放失败" (the
// number may still be rented). Only a row that still holds the number given back is touched. True when
// the row went.
bool settleSendGiveBack(SendList& list, const SendRecord& givenBack, bool answered) {
    const SendRecord* now = list.find(givenBack.key);
    if (!now || now->phone != givenBack.phone) return false;
    if (answered) {
        list.remove(givenBack.key);
        return true;
    }
    list.update(givenBack.key, [](SendRecord& r) {
        r.state = kStateReleaseFailed;
        r.ticked = false;
    });
    return false;
}

// Rows are visited first to last; every row not yet submitted is given back under its own project and
// settled (see settleSendGiveBack). The position (read and written on the GUI thread only) follows the visited row, so rows
// added meanwhile are visited too.
kernel::Work<void> giveBackAllRun(kernel::PlatformAccess access, QPointer<SendList> list, bool blacklist) {
    const auto position = std::make_shared<int>(0);
    const auto next = [position](SendList& l) -> std::optional<SendRecord> {
        if (*position >= l.count()) return std::nullopt;
        const SendRecord& r = l.at(*position);
        if (r.state == kStateSubmitted) ++*position;
        return r;
    };
    for (;;) {
        const std::optional<SendRecord> row = co_await kernel::onGui(list, next);
        if (!row) co_return;
        if (row->state != kStateSubmitted) {
            const QString url = blacklist ? blacklistUrl(access, row->projectId, row->phone)
                                          : releaseUrl(access, row->projectId, row->phone);
            const bool answered = !(co_await net::getText(url)).isEmpty();
            kernel::postTo(list, [row = *row, blacklist, answered, position](SendList& l) {
                Q_EMIT l.givenBack(row, blacklist, answered);
                const int now = l.indexOf(row.key);
                if (now < 0) return;
                if (settleSendGiveBack(l, row, answered))
                    *position = now;
                else
                    *position = now + 1;  // kept: the number may still be rented
            });
        }
        co_await kernel::pause(kGiveBackPauseMs);
    }
}

// Gives every row back first, then rents the typed number.
kernel::Work<void> takeGivenNumberRun(kernel::PlatformAccess access, QPointer<SendList> list,
                                      QPointer<ui::SendPanel> panel, QString typed, TakeRequest request,
                                      QStringList sendNumbers) {
    co_await giveBackAllRun(access, list, false);
    co_await kernel::onGui(panel, [](ui::SendPanel& p) { p.content->clear(); });
    // A number set into the box that would add a pair to the request is as wrong as a short one.
    const QString url = takeUrl(access, request, typed);
    if (net::gbkLength(net::removeSpaces(typed)) < kGivenNumberMinBytes || url.isEmpty()) {
        co_await ui::ask(QStringLiteral("指定手机号码错误"), ui::MsgIcon::Question);
        co_return;
    }
    if (!isProjectId(request.projectId)) co_return;
    const renting::RentIntent intent = takeIntent(request);
    const std::optional<renting::RentAnswer> answer = co_await renting::sendRent(net::getAnswer(url), intent);
    if (!answer) co_return;
    const TakeReply reply = takeAnswer(list, *answer, request, sendNumbers);
    if (!reply.ok && reply.refused) co_await ui::askReply(answer->text);
}

// The submits without an answer of one "确定发送": the rows' numbers and the last reason.
struct UnansweredSubmits {
    QStringList phones;
    QString why;
};

// Submits the SMS for every ticked row still waiting, first to last, each from the send number chosen
// for it (rows without one are not submitted). A submit whose answer did not come may have reached the
// platform: its row says so and is marked, and at the end the user is told and offered the rows.
kernel::Work<void> submitRun(kernel::PlatformAccess access, QPointer<SendController> self,
                             QPointer<SendList> list, QHash<quint64, QString> sendNumbers, QString content) {
    const auto position = std::make_shared<int>(0);                 // GUI thread only
    const auto unanswered = std::make_shared<UnansweredSubmits>();  // GUI thread only
    const auto next = [position](SendList& l) -> std::optional<SendRecord> {
        if (*position >= l.count()) return std::nullopt;
        return l.at((*position)++);
    };
    for (;;) {
        const std::optional<SendRecord> row = co_await kernel::onGui(list, next);
        if (!row) break;
        if (row->ticked && row->state == kStateWaiting && sendNumbers.contains(row->key)) {
            const net::TextAnswer answer = co_await net::getAnswer(
                submitUrl(access, row->projectId, sendNumbers.value(row->key), row->phone, content),
                kSubmitTimeoutMs);
            const bool doubt = ui::mayHaveReachedPlatform(answer);
            kernel::postTo(list, [key = row->key, answer, doubt, position, unanswered](SendList& l) {
                // A row the poller stopped meanwhile keeps its stop: its number is already given back.
                l.update(key, [&](SendRecord& r) {
                    if (r.state != kStateWaiting) return;
                    // The platform's text without its status field.
                    r.sendStatus = answer.answered ? ui::readReply(answer.text).text : net::answerForUser(answer);
                    r.submitUnanswered = doubt;
                    if (doubt) {
                        unanswered->phones.append(r.phone);
                        unanswered->why = r.sendStatus;
                    }
                    if (answer.answered && submitSucceeded(answer.text)) r.state = kStateSubmitted;
                });
                if (const int now = l.indexOf(key); now >= 0) *position = now + 1;
            });
        }
        co_await kernel::pause(kSubmitPauseMs);
    }
    const auto collect = [unanswered](SendList&) { return *unanswered; };
    const UnansweredSubmits doubts = co_await kernel::onGui(list, collect);
    if (doubts.phones.isEmpty()) co_return;
    const QString report = ui::unansweredReport(unansweredSubmit(doubts.phones), doubts.why);
    if (co_await ui::ask(report, ui::MsgIcon::Question, ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        co_return;
    const auto show = [phones = doubts.phones](SendController& c) { c.showRows(phones); };
    co_await kernel::onGui(self, show);
}

// A closing give-back: a stop does not cut it, so its answer always reaches the list.
kernel::Work<renting::GiveBackOutcome> releaseForClosing(kernel::PlatformAccess access,
                                                         QPointer<SendList> list, SendRecord row) {
    const QString body = co_await net::uncut(net::getText(releaseUrl(access, row.projectId, row.phone)));
    const bool answered = !body.isEmpty();
    kernel::postTo(list, [row, answered](SendList& l) {
        Q_EMIT l.givenBack(row, false, answered);
        settleSendGiveBack(l, row, answered);
    });
    co_return answered ? renting::GiveBackOutcome::Answered : renting::GiveBackOutcome::NoAnswer;
}

struct ClosingRows {
    kernel::PlatformAccess access;
    QPointer<SendList> list;
    QList<SendRecord> rows;  // those not yet submitted, in list order
};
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
    stopPoller();
}

void SendController::connectPanel() {
    ui::SendPanel* p = panel_;
    connect(p->refreshButton, &QPushButton::clicked, this, &SendController::reloadFavourites);
    connect(p->searchButton, &QPushButton::clicked, this, &SendController::searchProjects);
    // Only the user's choice of a project narrows the send numbers; fills from code do not.
    connect(p->projects, &QComboBox::activated, this, &SendController::selectProject);
    // A renting run holds the other renting button and the give-backs; submitting and searching go on.
    renting_ = new renting::RentingRun(
        p->takeButton, p,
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
    const QStringList held = QStringList(ui::SendPanel::listControls()) << panel_->takeButton->objectName();
    ui::runWithControlsDisabled(tasks_, panel_, held, std::move(work));
}

void SendController::reloadFavourites() {
    directory_.clear();
    tasks_.start(reloadFavouritesRun(access_, QPointer<SendController>(this), panel_,
                                     panel_->projects->currentText()));
}

void SendController::searchProjects() {
    const QString keyword = net::removeSpaces(panel_->projectSearch->text());
    if (keyword.isEmpty()) {
        ui::showMessage(QStringLiteral("请输入项目ID或关键字"), ui::MsgIcon::Question);
        return;
    }
    directory_.clear();
    panel_->projects->clear();
    runWithListControlsDisabled(searchRun(access_, keyword, QPointer<SendController>(this)));
}

void SendController::applyFill(const SendProjectFill& fill, const QString& chosen) {
    if (!panel_) return;
    directory_ = fill.directory;
    panel_->projects->clear();
    panel_->projects->addItems(fill.projectItems);
    if (fill.found) {
        panel_->sendNumbers->clear();
        panel_->sendNumbers->addItems(sendNumbersFor(directory_));
    }
    panel_->sendNumbers->setCurrentIndex(0);
    const int kept = projects::itemKeepingChoice(fill.projectItems, chosen);
    panel_->projects->setCurrentIndex(kept);
    // The user's choice survives the reload with the send numbers it had narrowed to.
    if (!projects::projectIdOfItem(chosen).isEmpty() &&
        projects::projectIdOfItem(fill.projectItems.value(kept)) == projects::projectIdOfItem(chosen))
        selectProject();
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
        return takeNumbersRun(access_, takeRequest(), count.count, QPointer<SendList>(list_),
                              chosenProjectSendNumbers());
    });
}

void SendController::takeGivenNumber() {
    if (!panel_) return;
    runWithListControlsDisabled(takeGivenNumberRun(access_, QPointer<SendList>(list_), panel_,
                                                   panel_->givenNumber->text(), takeRequest(),
                                                   chosenProjectSendNumbers()));
}

void SendController::giveBackAll(bool blacklist) {
    if (!panel_) return;
    runWithListControlsDisabled(giveBackAllRun(access_, QPointer<SendList>(list_), blacklist));
}

kernel::Work<void> SendController::giveBackAllForClosing(QPointer<SendController> self,
                                                         std::shared_ptr<renting::ClosingTally> tally) {
    const ClosingRows closing = co_await kernel::onGui(self, [](SendController& c) {
        ClosingRows out{c.access_, c.list_, {}};
        for (const SendRecord& r : c.list_->records())
            if (r.state != kStateSubmitted) out.rows.append(r);
        return out;
    });
    // Named, never a temporary inside the co_await expression (see searchRun).
    std::function<kernel::Work<renting::GiveBackOutcome>(int)> giveBackOne = [closing](int i) {
        return releaseForClosing(closing.access, closing.list, closing.rows[i]);
    };
    co_await renting::giveBackEachForClosing(static_cast<int>(closing.rows.size()), std::move(giveBackOne),
                                             kGiveBackPauseMs, std::move(tally));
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
    // Rows whose last submit may have reached the platform are sent again only knowingly; "否" sends
    // nothing and shows them.
    QStringList doubtful;
    QList<quint64> doubtfulKeys;
    for (const SendRecord& r : list_->records()) {
        if (!r.ticked || r.state != kStateWaiting || !r.submitUnanswered) continue;
        doubtful.append(r.phone);
        doubtfulKeys.append(r.key);
    }
    QPointer<SendController> self(this);
    if (!doubtful.isEmpty()) {
        const auto show = [self, doubtful] {
            if (self) self->showRows(doubtful);
        };
        if (!ui::confirmSendingAgain(unansweredSubmit(doubtful), show) || !self || !panel_) return;
        for (const quint64 key : doubtfulKeys)
            list_->update(key, [](SendRecord& row) { row.submitUnanswered = false; });
    }
    // Each row goes out from a send number of its own project, whatever project is chosen now.
    SendNumberChoice choice{sendNumber, projects::projectIdOfItem(panel_->projects->currentText()), {}};
    const QStringList items = projectItems();
    QHash<quint64, QString> numbers;
    QStringList untold;
    for (const SendRecord& r : list_->records()) {
        if (!r.ticked || r.state != kStateWaiting) continue;
        choice.ownNumbers =
            r.sendNumbers.isEmpty() ? sendNumbersOfProject(items, directory_, r.projectId) : r.sendNumbers;
        if (const std::optional<QString> number = sendNumberForRow(r.projectId, choice))
            numbers.insert(r.key, *number);
        else
            untold << noSendNumberText(r.phone, r.projectId);
    }
    if (numbers.isEmpty() && untold.isEmpty()) {
        ui::showMessage(kNothingTicked, ui::MsgIcon::Question);
        return;
    }
    if (!untold.isEmpty()) ui::showMessage(untold.join(QStringLiteral("\r\n")), ui::MsgIcon::Warning);
    if (numbers.isEmpty() || !self || !panel_) return;
    runWithListControlsDisabled(submitRun(access_, self, QPointer<SendList>(list_), numbers, content));
}

QStringList SendController::projectItems() const {
    QStringList items;
    for (int i = 0; i < panel_->projects->count(); ++i) items << panel_->projects->itemText(i);
    return items;
}

QStringList SendController::chosenProjectSendNumbers() const {
    return sendNumbersOfProject(projectItems(), directory_,
                                projects::projectIdOfItem(panel_->projects->currentText()));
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

}  // namespace sending
