#pragma once

#include <QString>

class QAction;
class QMenu;

namespace docking {

// The items of the docking lists' pop-ups: each action has one caption, and so one letter, wherever it
// is offered.
inline const struct {
    QString copyCode = QStringLiteral("复制对接码(Y)");
    QString pause = QStringLiteral("暂停对接(Z)");
    QString resume = QStringLiteral("恢复对接(H)");
    QString remove = QStringLiteral("删除对接(T)");
    QString refresh = QStringLiteral("刷新(R)");
} kDockingCaptions;

// The pop-ups of the two docking lists, built with the main window's menus.
struct DockingMenus {
    struct DockingRow {
        QMenu* menu;
        QAction* copyCode;
        QAction* pauseOrResume;
        QAction* remove;
        QAction* refresh;
    };
    DockingRow runningDocking;  // 暂停对接
    DockingRow pausedDocking;   // 恢复对接
    struct {
        QMenu* menu;  // 专属刷新
        QAction* refresh;
    } myDockings;
    struct {
        QMenu* menu;  // 公开加入专属
        QAction* join;
        QAction* refresh;
    } publicDocking;
};

}  // namespace docking
