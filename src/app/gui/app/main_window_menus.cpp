#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>

#include "app/main_window.h"
#include "ui/window_accessibility.h"
#include "ui/record_view.h"
#include "ui/widgets.h"

// The main window's menus: the menu bar and the pop-ups of the docking and record lists.
namespace app {

QMenu* MainWindow::addMenu(const QString& caption, bool inMenuBar) {
    auto* menu = new QMenu(caption, this);
    menu->setObjectName(caption);
    menu->setWindowTitle(caption);  // the name a screen reader gives the open pop-up
    if (inMenuBar)
        menuBar()->addMenu(menu);
    else
        ui::exposePopupMenu(menu, this);
    return menu;
}

namespace {
enum class Shown { Yes, No };

QAction* addItem(QMenu* menu, const QString& caption, Shown shown = Shown::Yes) {
    QAction* a = menu->addAction(ui::withMnemonic(caption));
    a->setObjectName(caption);
    a->setVisible(shown == Shown::Yes);
    return a;
}
}  // namespace

void MainWindow::buildMenus() {
    constexpr bool kInMenuBar = true;
    constexpr bool kNotInMenuBar = false;
    QMenu* m = addMenu(QStringLiteral("[系统设置]"), kInMenuBar);
    menus.settings = {.menu = m,
                      .extractionRules = addItem(m, QStringLiteral("短信提取格式(A)")),
                      .changePassword = addItem(m, QStringLiteral("修改密码(B)")),
                      .personalInfo = addItem(m, QStringLiteral("修改个人信息(C)")),
                      .securityInfo = addItem(m, QStringLiteral("修改安全信息(D)")),
                      .autoCopy = addItem(m, QStringLiteral("新验证码自动复制(E)")),
                      .spendingGuard = addItem(m, QStringLiteral("消费保护(F)")),
                      .automation = addItem(m, QStringLiteral("本机自动化接口(G)"))};
    menus.settings.autoCopy->setCheckable(true);
    menus.settings.automation->setCheckable(true);
    m = addMenu(QStringLiteral("[充值入口]"), kInMenuBar);
    menus.recharge = {.menu = m,
                      .recharge = addItem(m, QStringLiteral("充值入口(A)")),
                      .transfer = addItem(m, QStringLiteral("转账充值(B)"), Shown::No),
                      .records = addItem(m, QStringLiteral("充值记录(C)"), Shown::No)};
    m = addMenu(QStringLiteral("[开发者/邀请提现]"), kInMenuBar);
    menus.withdrawal = {.menu = m,
                        .withdraw = addItem(m, QStringLiteral("提现处理")),
                        .records = addItem(m, QStringLiteral("提现记录(A)"), Shown::No)};
    m = addMenu(QStringLiteral("[邀请赚钱]"), kInMenuBar);
    menus.invite = {.menu = m, .inviteLink = addItem(m, QStringLiteral("邀请链接"))};
    m = addMenu(QStringLiteral("[网页版]"), kInMenuBar);
    menus.web = {.menu = m, .webSite = addItem(m, QStringLiteral("网页版"))};
    m = addMenu(QStringLiteral("[开发者API]"), kNotInMenuBar);
    menus.api = {.menu = m, .apiDoc = addItem(m, QStringLiteral("API文档"))};
    m = addMenu(QStringLiteral("[使用统计]"), kNotInMenuBar);
    menus.usage = {.menu = m, .smsRecords = addItem(m, QStringLiteral("短信记录(A)"))};

    // Pop-up menus of the docking and record lists.
    // One letter per docking action in every menu that offers it, so a hand that learnt "T" deletes
    // whichever menu came up.
    // The running and the paused docking's menus differ only in their second item.
    auto dockingRow = [this](const QString& title, const QString& pauseOrResume) {
        QMenu* row = addMenu(title, kNotInMenuBar);
        return docking::DockingMenus::DockingRow{.menu = row,
                                     .copyCode = addItem(row, docking::kDockingCaptions.copyCode),
                                     .pauseOrResume = addItem(row, pauseOrResume),
                                     .remove = addItem(row, docking::kDockingCaptions.remove),
                                     .refresh = addItem(row, docking::kDockingCaptions.refresh)};
    };
    menus.runningDocking = dockingRow(QStringLiteral("暂停对接"), docking::kDockingCaptions.pause);
    menus.pausedDocking = dockingRow(QStringLiteral("恢复对接"), docking::kDockingCaptions.resume);
    m = addMenu(QStringLiteral("专属刷新"), kNotInMenuBar);
    menus.myDockings = {.menu = m, .refresh = addItem(m, docking::kDockingCaptions.refresh)};
    m = addMenu(QStringLiteral("公开加入专属"), kNotInMenuBar);
    menus.publicDocking = {.menu = m,
                           .join = addItem(m, QStringLiteral("加入专属(J)")),
                           .refresh = addItem(m, docking::kDockingCaptions.refresh)};
    m = addMenu(QStringLiteral("资金明细复制"), kNotInMenuBar);
    menus.smsRecords = {.menu = m,
                        .copyNumber = addItem(m, QStringLiteral("复制手机号码(E)")),
                        .copySms = addItem(m, QStringLiteral("复制短信内容(W)")),
                        .exportRows = addItem(m, ui::kExportCaption)};
    m = addMenu(QStringLiteral("复制订单"), kNotInMenuBar);
    menus.recharges = {.menu = m,
                       .copyCard = addItem(m, QStringLiteral("复制订单号(F)")),
                       .refresh = addItem(m, QStringLiteral("刷新(Y)")),
                       .exportRows = addItem(m, ui::kExportCaption)};
    m = addMenu(QStringLiteral("提现刷新"), kNotInMenuBar);
    menus.withdrawals = {.menu = m,
                         .refresh = addItem(m, QStringLiteral("刷新(S)")),
                         .exportRows = addItem(m, ui::kExportCaption)};
    m = addMenu(QStringLiteral("推荐明细导出"), kNotInMenuBar);
    menus.referrals = {.menu = m, .exportRows = addItem(m, ui::kExportCaption)};
    // Every title and item reachable by a letter: Alt+letter in the menu bar, the letter in a menu.
    ui::giveEveryItemALetter(menuBar());
    for (QMenu* menu : findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) ui::giveEveryItemALetter(menu);
    // F10 opens the first menu, as on other desktops.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName(QStringLiteral("快捷键_F10"));
    connect(f10, &QShortcut::activated, this, [this] {
        for (QAction* title : menuBar()->actions())
            if (title->isVisible()) {
                menuBar()->setActiveAction(title);
                return;
            }
    });
    menuBar()->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == menuBar() && e->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(e);
        const QAction* title = menuBar()->actionAt(press->position().toPoint());
        if (press->button() == Qt::LeftButton && title && title->menu())
            Q_EMIT menuTitleClicked(title->menu());
    }
    return QMainWindow::eventFilter(watched, e);
}

}  // namespace app
