#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "kernel/platform_access.h"
#include "ui/latest_fetch.h"

class QMenu;
class QTreeView;

namespace ui {
class MainWindow;
}

namespace finance {

class PagedRecordList;
struct SearchMode;

// The four record lists of the main window: the two paged lists, the withdrawal and recharge records,
// their context menus (copying, refreshing, "导出CSV…").
class RecordsController : public QObject {
    Q_OBJECT
public:
    RecordsController(ui::MainWindow* window, kernel::PlatformAccess access);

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

    QPointer<ui::MainWindow> window_;
    kernel::PlatformAccess access_;
    std::shared_ptr<SearchMode> searchMode_;
    ui::LatestFetch withdrawalFetch_{this};
    ui::LatestFetch rechargeFetch_{this};
};

}  // namespace finance
