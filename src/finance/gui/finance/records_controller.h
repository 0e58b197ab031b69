#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "kernel/platform_access.h"
#include "finance/record_menus.h"
#include "ui/latest_fetch.h"

class QMenu;
class QProgressBar;
class QTreeView;
class QWidget;

namespace finance {

class PagedRecordList;
class PagedRecordPage;
class RechargeList;
class WithdrawalList;
struct SearchMode;

// What the records controller drives: the four record pages, their pop-ups, the busy bar it flashes, the
// window its file dialogs belong to, and how the recharge page is brought to the front.
struct RecordsView {
    PagedRecordPage* sms;
    PagedRecordPage* referral;
    WithdrawalList* withdrawals;
    RechargeList* recharges;
    RecordMenus menus;
    QProgressBar* busyBar;
    QWidget* window;
    std::function<void()> showRecharges;
};

// The four record lists of the main window: the two paged lists, the withdrawal and recharge records,
// their context menus (copying, refreshing, "导出CSV…").
class RecordsController : public QObject {
    Q_OBJECT
public:
    RecordsController(const RecordsView& view, kernel::PlatformAccess access, QObject* parent);

    PagedRecordList* sms;
    PagedRecordList* referral;
    void loadWithdrawals();
    // Makes "充值记录" the current page first, then fetches the recharge records.
    void loadRecharges();

    // A fetch has not answered yet (tests wait for it).
    bool loading() const;

private:
    void connectMenus();
    void popUp(QMenu* menu, const QPoint& at);
    void copyUsageCell(int column);
    void copyRechargeCard();

    const RecordsView view_;
    QPointer<QWidget> window_;
    kernel::PlatformAccess access_;
    std::shared_ptr<SearchMode> searchMode_;
    ui::LatestFetch withdrawalFetch_{this};
    ui::LatestFetch rechargeFetch_{this};
};

}  // namespace finance
