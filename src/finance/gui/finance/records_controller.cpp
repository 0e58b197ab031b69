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

namespace finance {
namespace {
constexpr int kRechargePage = 8;

// A list fetched whole: cleared, the busy bar flashed, filled with the parsed answer.
template <typename Record>
void fillWhole(ui::LatestFetch& fetch, const QString& url, ui::RecordModel<Record>* model,
               QList<Record> (*parse)(const QString&), QProgressBar* busyBar) {
    model->clear();
    ui::flashBusyBar(busyBar);
    fetch.start(url, [model = QPointer<ui::RecordModel<Record>>(model), parse](const QString& body) {
        if (model) model->append(parse(body));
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

    ui::onRightClick(window->smsRecords->list, this, [this](int row, QPoint at) {
        if (row >= 0) popUp(QStringLiteral("资金明细复制"), at);
    });
    ui::onRightClick(window->referralRecords->list, this, [this](int row, QPoint at) {
        if (row >= 0) popUp(QStringLiteral("推荐明细导出"), at);
    });
    ui::onRightClick(window->recharges->list, this,
                     [this](int, QPoint at) { popUp(QStringLiteral("复制订单"), at); });
    ui::onRightClick(window->withdrawals->list, this,
                     [this](int, QPoint at) { popUp(QStringLiteral("提现刷新"), at); });
    connectMenus();
}

bool RecordsController::loading() const {
    return sms->loading() || referral->loading() || withdrawalFetch_.pending() || rechargeFetch_.pending();
}

void RecordsController::connectMenus() {
    ui::MainWindow* w = window_;
    auto on = [this, w](const QString& caption, auto slot) {
        if (QAction* a = w->actionNamed(caption)) connect(a, &QAction::triggered, this, slot);
    };
    on(QStringLiteral("复制手机号码(E)"), [this] { copyUsageCell(usageColumn::kPhone); });
    on(QStringLiteral("复制短信内容(W)"), [this] { copyUsageCell(usageColumn::kSms); });
    on(QStringLiteral("复制订单号(F)"), [this] { copyRechargeCard(); });
    on(QStringLiteral("刷新(Y)"), [this] { loadRecharges(); });
    on(QStringLiteral("刷新(S)"), [this] { loadWithdrawals(); });

    const std::pair<const char*, QTreeView*> exports[] = {{"资金明细复制", w->smsRecords->list},
                                                          {"推荐明细导出", w->referralRecords->list},
                                                          {"复制订单", w->recharges->list},
                                                          {"提现刷新", w->withdrawals->list}};
    for (const auto& [menu, view] : exports) {
        QMenu* m = w->menuNamed(QString::fromUtf8(menu));
        for (QAction* a : m ? m->actions() : QList<QAction*>{})
            if (a->text() == ui::kExportCaption)
                connect(a, &QAction::triggered, this, [w, view = view] { ui::exportShownRows(view, w); });
    }
}

void RecordsController::popUp(const QString& menu, const QPoint& at) {
    if (QMenu* m = window_ ? window_->menuNamed(menu) : nullptr) m->popup(at);
}

void RecordsController::copyUsageCell(int column) {
    if (!window_) return;
    const ui::PagedRecordPage* page = window_->smsRecords;
    const int row = ui::currentSourceRow(page->list);
    if (page->records->cell(row, usageColumn::kSerial).isEmpty()) return;
    QGuiApplication::clipboard()->setText(page->records->cell(row, column));
}

void RecordsController::copyRechargeCard() {
    if (!window_) return;
    const int row = ui::currentSourceRow(window_->recharges->list);
    const QString card = window_->recharges->records->cell(row, rechargeColumn::kCard);
    if (!card.isEmpty()) QGuiApplication::clipboard()->setText(card);
}

void RecordsController::loadWithdrawals() {
    if (!window_) return;
    fillWhole(withdrawalFetch_, access_.url(net::Api::WithdrawalRecords), window_->withdrawals->records,
              parseWithdrawals, window_->projectList->busyBar);
}

void RecordsController::loadRecharges() {
    if (!window_) return;
    // Changing the page loads the records as well; the fetch below supersedes that one.
    window_->pages->setCurrentIndex(kRechargePage);
    if (!window_) return;
    fillWhole(rechargeFetch_, access_.url(net::Api::RechargeRecords), window_->recharges->records,
              parseRecharges, window_->projectList->busyBar);
}

}  // namespace finance
