#include "finance/records_controller.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTabWidget>

#include "finance/paged_record_list.h"
#include "finance/record_wire.h"
#include "ui/busy_bar.h"
#include "ui/main_window.h"
#include "ui/project_list_page.h"
#include "ui/record_pages.h"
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

RecordsController::RecordsController(ui::MainWindow* window, kernel::PlatformAccess access)
    : QObject(window),
      window_(window),
      access_(std::move(access)),
      searchMode_(std::make_shared<SearchMode>()) {
    QProgressBar* bar = window->projectList->busyBar;
    sms = new PagedRecordList(window->smsRecords, smsEndpoints(), searchMode_, access_, bar, this);
    referral =
        new PagedRecordList(window->referralRecords, referralEndpoints(), searchMode_, access_, bar, this);

    const ui::MainMenus& m = window->menus;
    ui::onRightClick(window->smsRecords->list, this, [this, menu = m.smsRecords.menu](int row, QPoint at) {
        if (row >= 0) popUp(menu, at);
    });
    ui::onRightClick(window->referralRecords->list, this,
                     [this, menu = m.referrals.menu](int row, QPoint at) {
                         if (row >= 0) popUp(menu, at);
                     });
    ui::onRightClick(window->recharges->list, this,
                     [this, menu = m.recharges.menu](int, QPoint at) { popUp(menu, at); });
    ui::onRightClick(window->withdrawals->list, this,
                     [this, menu = m.withdrawals.menu](int, QPoint at) { popUp(menu, at); });
    connectMenus();
}

bool RecordsController::loading() const {
    return sms->loading() || referral->loading() || withdrawalFetch_.pending() || rechargeFetch_.pending();
}

void RecordsController::connectMenus() {
    ui::MainWindow* w = window_;
    const ui::MainMenus& m = w->menus;
    auto on = [this](QAction* item, auto slot) { connect(item, &QAction::triggered, this, slot); };
    on(m.smsRecords.copyNumber, [this] { copyUsageCell(usageColumn::kPhone); });
    on(m.smsRecords.copySms, [this] { copyUsageCell(usageColumn::kSms); });
    on(m.recharges.copyCard, [this] { copyRechargeCard(); });
    on(m.recharges.refresh, [this] { loadRecharges(); });
    on(m.withdrawals.refresh, [this] { loadWithdrawals(); });

    const std::pair<QAction*, QTreeView*> exports[] = {{m.smsRecords.exportRows, w->smsRecords->list},
                                                       {m.referrals.exportRows, w->referralRecords->list},
                                                       {m.recharges.exportRows, w->recharges->list},
                                                       {m.withdrawals.exportRows, w->withdrawals->list}};
    for (const auto& [item, view] : exports) on(item, [w, view = view] { ui::exportShownRows(view, w); });
}

void RecordsController::popUp(QMenu* menu, const QPoint& at) {
    if (window_) menu->popup(at);
}

void RecordsController::copyUsageCell(int column) {
    if (!window_) return;
    const ui::PagedRecordPage* page = window_->smsRecords;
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
    const int row = ui::currentSourceRow(window_->recharges->list);
    const QString card = window_->recharges->records->cell(row, rechargeColumn::kCard);
    ui::copyOrTell(window_->recharges->list, card, QStringLiteral("订单号"));
}

void RecordsController::loadWithdrawals() {
    if (!window_) return;
    fillWhole(withdrawalFetch_, access_.url(net::Api::WithdrawalRecords), window_->withdrawals->records,
              parseWithdrawals, window_->projectList->busyBar);
}

void RecordsController::loadRecharges() {
    if (!window_) return;
    // Changing the page loads the records as well; the fetch below supersedes that one.
    window_->pages->setCurrentWidget(window_->pageTab.recharges);
    if (!window_) return;
    fillWhole(rechargeFetch_, access_.url(net::Api::RechargeRecords), window_->recharges->records,
              parseRecharges, window_->projectList->busyBar);
}

}  // namespace finance
