#pragma once

class QAction;
class QMenu;

namespace finance {

// The pop-ups of the record lists, built with the main window's menus.
struct RecordMenus {
    struct {
        QMenu* menu;  // 资金明细复制
        QAction* copyNumber;
        QAction* copySms;
        QAction* exportRows;
    } smsRecords;
    struct {
        QMenu* menu;  // 复制订单
        QAction* copyCard;
        QAction* refresh;
        QAction* exportRows;
    } recharges;
    struct {
        QMenu* menu;  // 提现刷新
        QAction* refresh;
        QAction* exportRows;
    } withdrawals;
    struct {
        QMenu* menu;  // 推荐明细导出
        QAction* exportRows;
    } referrals;
};

}  // namespace finance
