#include "receive/list_actions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "receive/rental_table_model.h"
#include "renting/give_back_all_question.h"
#include "renting/renting_run.h"
#include "ui/control_group.h"
#include "ui/message_box.h"
#include "ui/report_list.h"
#include "ui/widgets.h"
#include "ui/window_accessibility.h"

namespace receive {
namespace col = rentalColumn;

namespace {
kernel::Work<void> giveBackOne(ReceiveChannel channel, renting::GiveBack kind, Rental rental) {
    const renting::GiveBackResult result = co_await channel.giveBack(kind, rental);
    if (result.outcome == renting::GiveBackOutcome::NotSent) co_return;  // nothing was asked: the row stays
    kernel::postTo(channel.rentals, [rental = std::move(rental), result](RentalList& list) {
        settleGiveBack(list, rental, result);
    });
}

kernel::Work<void> giveBackList(ReceiveChannel channel, QList<Rental> listed, renting::GiveBack kind) {
    co_await releaseAllListed(std::move(channel), std::move(listed), kind);
}
}  // namespace

ListActions::ListActions(ReceiveChannel channel, QObject* parent)
    : QObject(parent), channel_(std::move(channel)), menu_(new QMenu(channel_.menuTitle, channel_.list)) {
    menu_->setObjectName(channel_.menuTitle);
    auto add = [this](const QString& caption, auto slot) {
        QAction* a = menu_->addAction(ui::withMnemonic(caption));
        a->setObjectName(caption);
        connect(a, &QAction::triggered, this, slot);
    };
    add(QStringLiteral("复制选中手机号码(A)"), [this] { copySelected(col::kNumber); });
    add(QStringLiteral("复制选中验证码(B)"), [this] { copySelected(col::kCode); });
    add(QStringLiteral("复制全部手机号码(D)"), [this] { copyAllNumbers(); });
    add(QStringLiteral("复制选中短信内容(C)"), [this] { copySelected(col::kSms); });
    // Listed for the menu's familiar shape; reusing a number is done by the multiple-receive box, so the
    // item is shown disabled rather than promising what it does not do.
    QAction* reuse = menu_->addAction(QStringLiteral("再次使用选中号码"));
    reuse->setObjectName(reuse->text());
    reuse->setEnabled(false);
    add(QStringLiteral("释放选中号码"), [this] { giveBackSelected(renting::GiveBack::Release); });
    add(QStringLiteral("拉黑选中号码"), [this] { giveBackSelected(renting::GiveBack::Blacklist); });
    ui::giveEveryItemALetter(menu_);
    ui::exposePopupMenu(menu_, channel_.list);
    if (channel_.list)
        connect(channel_.list, &ui::ReportView::menuRequested, this, [this](int row, const QPoint& pos) {
            if (row >= 0) popupAt(pos);
        });
}

bool ListActions::popupAt(const QPoint& globalPos) {
    if (channel_.menuAllowed && !channel_.menuAllowed()) return false;
    menu_->popup(globalPos);
    return true;
}

void ListActions::copySelected(int column) {
    if (channel_.menuAllowed && !channel_.menuAllowed()) return;
    const int row = channel_.list ? channel_.list->selectedRow() : -1;
    const QString what = column == col::kCode  ? QStringLiteral("验证码")
                         : column == col::kSms ? QStringLiteral("短信内容")
                                               : QStringLiteral("手机号码");
    ui::copyOrTell(channel_.list, channel_.list ? channel_.list->cellText(row, column) : QString(), what);
}

void ListActions::copyAllNumbers() {
    if (!channel_.rentals) return;
    QString all;
    for (const Rental& r : channel_.rentals->snapshot())
        if (!r.number.isEmpty()) all += r.number + QStringLiteral("\r\n");
    ui::copyOrTell(channel_.list, all, QStringLiteral("手机号码"));
}

void ListActions::giveBackSelected(renting::GiveBack kind) {
    const QString question =
        kind == renting::GiveBack::Release ? QStringLiteral("释放号码") : QStringLiteral("拉黑号码");
    // The selected record is taken by its key before the question, so the record given back is the one
    // that was asked about even if records above it went away meanwhile.
    const int row = channel_.list ? channel_.list->selectedRow() : -1;
    const bool listed = channel_.rentals && row >= 0 && row < channel_.rentals->count();
    const Rental rental = listed ? channel_.rentals->at(row) : Rental{};
    const QString about = listed ? QStringLiteral("号码 ") + rental.number : QString();
    if (ui::showMessage(question, ui::MsgIcon::None, ui::MsgButtons::YesNo, {}, about) != ui::MsgAnswer::Yes)
        return;
    if (listed) giveBackRow(kind, rental.key);
}

bool ListActions::giveBackRow(renting::GiveBack kind, quint64 key) {
    const std::optional<Rental> now = channel_.rentals ? channel_.rentals->find(key) : std::nullopt;
    if (!now) return false;
    runHoldingControls(giveBackOne(channel_, kind, *now));
    return true;
}

void ListActions::releaseAll() {
    giveBackAll(renting::GiveBack::Release);
}

void ListActions::blacklistAll() {
    giveBackAll(renting::GiveBack::Blacklist);
}

void ListActions::giveBackAll(renting::GiveBack kind) {
    const QList<Rental> listed = channel_.rentals ? channel_.rentals->snapshot() : QList<Rental>{};
    if (!renting::confirmGiveBackAll(kind, listedForGiveBack(listed),
                                     QStringLiteral("通道%1号码列表").arg(channel_.panel)))
        return;
    runHoldingControls(giveBackList(channel_, listed, kind));
}

void ListActions::runHoldingControls(kernel::Work<void> work) {
    ui::runWithControlsDisabled(tasks_, channel_.root, channel_.controls, std::move(work));
}

void ListActions::keepIn(const renting::Ledger& ledger) {
    channel_.ledger = ledger;
    if (renting_) renting_->keepIn(ledger);
}

renting::RentingRun* ListActions::useRentButton(QPushButton* rentButton) {
    Q_ASSERT(!renting_);
    renting_ = new renting::RentingRun(channel_.panel, rentButton, channel_.root, channel_.controls, this);
    renting_->keepIn(channel_.ledger);
    return renting_;
}

int ListActions::running() const {
    return tasks_.running() + (renting_ && renting_->busy() ? 1 : 0);
}

void ListActions::stopAll(std::function<void()> whenStopped) {
    tasks_.cancelAll();
    if (!renting_) {
        tasks_.whenIdle(std::move(whenStopped));
        return;
    }
    renting_->stop([this, whenStopped = std::move(whenStopped)]() mutable {
        tasks_.whenIdle(std::move(whenStopped));
    });
}

}  // namespace receive
