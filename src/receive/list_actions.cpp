#include "receive/list_actions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "kernel/gui_thread.h"
#include "kernel/waiting.h"
#include "kernel/workers.h"
#include "ui/channel1_panel.h"
#include "ui/control_group.h"
#include "ui/message_box.h"
#include "ui/report_list.h"

namespace receive {
namespace col = ui::numberColumn;
namespace {
void giveBackRow(const ReceiveChannel& channel, quint64 key, const QString& number, const QString& column7,
                 GiveBack kind) {
    const QString projectId = channel.projectIdOfRow(column7);
    if (key == 0 || number.isEmpty() || projectId.isEmpty()) return;
    const QString url = channel.giveBackUrl(kind, projectId, number);
    kernel::runOffGui([&] { channel.transport(url); });
    channel.access().removeRowByKey(key);
}
}  // namespace

ListActions::ListActions(ReceiveChannel channel, QObject* parent)
    : QObject(parent), channel_(std::move(channel)), menu_(new QMenu(channel_.menuTitle, channel_.list)) {
    menu_->setObjectName(channel_.menuTitle);
    auto add = [this](const QString& caption, auto slot) {
        QAction* a = menu_->addAction(caption);
        a->setObjectName(caption);
        connect(a, &QAction::triggered, this, slot);
    };
    add(QStringLiteral("复制选中手机号码(A)"), [this] { copySelected(col::kNumber); });
    add(QStringLiteral("复制选中验证码(B)"), [this] { copySelected(col::kCode); });
    add(QStringLiteral("复制全部手机号码(D)"), [this] { copyAllNumbers(); });
    add(QStringLiteral("复制选中短信内容(C)"), [this] { copySelected(col::kSms); });
    add(QStringLiteral("再次使用选中号码"), [] {});
    add(QStringLiteral("释放选中号码"), [this] { giveBackSelected(GiveBack::Release); });
    add(QStringLiteral("拉黑选中号码"), [this] { giveBackSelected(GiveBack::Blacklist); });
    if (channel_.list)
        connect(channel_.list, &ui::ReportView::rightClicked, this,
                [this](int, const QPoint& pos) { popupAt(pos); });
}

bool ListActions::popupAt(const QPoint& globalPos) {
    if (channel_.menuAllowed && !channel_.menuAllowed()) return false;
    menu_->popup(globalPos);
    return true;
}

void ListActions::copySelected(int column) {
    if (channel_.menuAllowed && !channel_.menuAllowed()) return;
    const int row = channel_.list ? channel_.list->selectedRow() : -1;
    const QString text = channel_.list ? channel_.list->reportModel()->cell(row, column) : QString();
    QGuiApplication::clipboard()->setText(text);
}

void ListActions::copyAllNumbers() {
    if (!channel_.list) return;
    QString all;
    for (const QString& number : channel_.list->reportModel()->columnTexts(col::kNumber))
        if (!number.isEmpty()) all += number + QStringLiteral("\r\n");
    if (!all.isEmpty()) QGuiApplication::clipboard()->setText(all);
}

void ListActions::giveBackSelected(GiveBack kind) {
    const QString question =
        kind == GiveBack::Release ? QStringLiteral("释放号码") : QStringLiteral("拉黑号码");
    auto run = [channel = channel_, kind, question] {
        if (ui::showMessage(question, ui::MsgIcon::None, ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes) return;
        // The request lets events flow, so the channel's other actions wait until it is done.
        ui::ControlGroupGuard guard(channel.root, channel.controls);
        // The selected row is taken by its key, so the row removed afterwards is the one that was asked
        // about even if rows above it went away meanwhile.
        struct Selected {
            quint64 key = 0;
            QString number, column7;
        };
        const Selected s = kernel::onGui([&channel] {
            Selected out;
            if (!channel.list) return out;
            const int row = channel.list->selectedRow();
            ui::ReportModel* m = channel.list->reportModel();
            out.key = m->keyAt(row);
            out.number = m->cell(row, col::kNumber);
            out.column7 = m->cell(row, col::kProject);
            return out;
        });
        giveBackRow(channel, s.key, s.number, s.column7, kind);
    };
    if (!channel_.selectedActionOnWorker) {
        run();
        return;
    }
    kernel::startWorker(run);
}

void ListActions::releaseAll() {
    kernel::startWorker([channel = channel_] {
        ui::ControlGroupGuard guard(channel.root, channel.controls);
        releaseAllListed(channel, GiveBack::Release);
    });
}

void ListActions::blacklistAll() {
    kernel::startWorker([channel = channel_] {
        if (ui::showMessage(QStringLiteral("拉黑号码"), ui::MsgIcon::None, ui::MsgButtons::YesNo) !=
            ui::MsgAnswer::Yes)
            return;
        ui::ControlGroupGuard guard(channel.root, channel.controls);
        releaseAllListed(channel, GiveBack::Blacklist);
    });
}

}  // namespace receive
