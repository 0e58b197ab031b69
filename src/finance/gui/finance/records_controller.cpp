#include "finance/records_controller.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTabWidget>

#include "finance/paged_record_list.h"
#include "finance/record_wire.h"
#include "ui/busy_bar.h"
#include "finance/record_pages.h"
#include "finance/record_pages.h"
#include "ui/record_view.h"
#include "ui/report_list.h"
#include "ui/widgets.h"

namespace finance {
namespace {
// A list fetched whole: cleared, the busy bar flashed, filled with the parsed answer.
template <typename Record>
void fillWhole(ui::LatestFetch& fetch, const QString& url, ui::RecordModel<Record>* model,
               QList<Record> (*parse)(const QString&), QProgressBar* busyBar) {
    model->clear();
    ui::flashBusyBar(busyBar);
    fetch.template start<QList<Record>>(url, parse, [model = QPointer<ui::RecordModel<Record>>(model)](
                                                          const QList<Record>& records) {
        if (model) model->append(records);
    });
}
}  // namespace

RecordsController::RecordsController(const RecordsView& view, kernel::PlatformAccess access, QObject* parent)
    : QObject(parent),
      view_(view),
      window_(view.window),
      access_(std::move(access)),
      searchMode_(std::make_shared<SearchMode>()) {
    sms = new PagedRecordList(view.sms, smsEndpoints(), searchMode_, access_, view.busyBar, this);
    referral = new PagedRecordList(view.referral, referralEndpoints(), searchMode_, access_, view.busyBar, this);

    const RecordMenus& m = view.menus;
    ui::onRightClick(view.sms->list, this, [this, menu = m.smsRecords.menu](int row, QPoint at) {
        if (row >= 0) popUp(menu, at);
    });
    ui::onRightClick(view.referral->list, this,
                     [this, menu = m.referrals.menu](int row, QPoint at) {
                         if (row >= 0) popUp(menu, at);
                     });
    ui::onRightClick(view.recharges->list, this,
                     [this, menu = m.recharges.menu](int, QPoint at) { popUp(menu, at); });
    ui::onRightClick(view.withdrawals->list, this,
                     [this, menu = m.withdrawals.menu](int, QPoint at) { popUp(menu, at); });
    connectMenus();
}

bool RecordsController::loading() const {
    return sms->loading() || referral->loading() || withdrawalFetch_.pending() || rechargeFetch_.pending();
}

void RecordsController::connectMenus() {
    const RecordsView& w = view_;
    const RecordMenus& m = w.menus;
    auto on = [this](QAction* item, auto slot) { connect(item, &QAction::triggered, this, slot); };
    on(m.smsRecords.copyNumber, [this] { copyUsageCell(usageColumn::kPhone); });
    on(m.smsRecords.copySms, [this] { copyUsageCell(usageColumn::kSms); });
    on(m.recharges.copyCard, [this] { copyRechargeCard(); });
    on(m.recharges.refresh, [this] { loadRecharges(); });
    on(m.withdrawals.refresh, [this] { loadWithdrawals(); });

    const std::pair<QAction*, QTreeView*> exports[] = {{m.smsRecords.exportRows, w.sms->list},
                                                       {m.referrals.exportRows, w.referral->list},
                                                       {m.recharges.exportRows, w.recharges->list},
                                                       {m.withdrawals.exportRows, w.withdrawals->list}};
    for (const auto& [item, view] : exports) on(item, [this, view = view] { ui::exportShownRows(view, window_); });
}

void RecordsController::popUp(QMenu* menu, const QPoint& at) {
    if (window_) menu->popup(at);
}

void RecordsController::copyUsageCell(int column) {
    if (!window_) return;
    const finance::PagedRecordPage* page = view_.sms;
    const int row = ui::currentSourceRow(page->list);
    const QString what = column == usageColumn::kPhone ? QStringLiteral("手机号码") : QStringLiteral("短信内容");
    if (page->records->cell(row, usageColumn::kSerial).isEmpty()) {
        ui::copyOrTell(page->list, QString(), what);
        return;
    }
    ui::copyOrTell(page->list, page->records->cell(row, column), what);
}

void RecordsController::copyRechargeCard() {
    if (!window_) return;
    const int row = ui::currentSourceRow(view_.recharges->list);
    const QString card = view_.recharges->records->cell(row, rechargeColumn::kCard);
    ui::copyOrTell(view_.recharges->list, card, QStringLiteral("订单号"));
}

void RecordsController::loadWithdrawals() {
    if (!window_) return;
    fillWhole(withdrawalFetch_, access_.url(net::Api::WithdrawalRecords), view_.withdrawals->records,
              parseWithdrawals, view_.busyBar);
}

void RecordsController::loadRecharges() {
    if (!window_) return;
    // Changing the page loads the records as well; the fetch below supersedes that one.
    if (view_.showRecharges) view_.showRecharges();
    if (!window_) return;
    fillWhole(rechargeFetch_, access_.url(net::Api::RechargeRecords), view_.recharges->records,
              parseRecharges, view_.busyBar);
}

}  // namespace finance
