#pragma once

#include <QSize>

#include <QMainWindow>
#include <functional>

#include "docking/docking_menus.h"
#include "finance/record_menus.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTabWidget;

namespace ui {
class LinkLabel;
class SharedPages;
}  // namespace ui

namespace receive {
class Channel1Panel;
class Channel2Panel;
class Channel3Panel;
}  // namespace receive
namespace docking {
class MyDockingPage;
class PublicDockingPage;
}  // namespace docking
namespace finance {
class PagedRecordPage;
class RechargeList;
class WithdrawalList;
}  // namespace finance
namespace projects {
class ProjectListPage;
}  // namespace projects
namespace journal {
class StatisticsPage;
}  // namespace journal
namespace sending {
class SendPanel;
}  // namespace sending

namespace app {

// The pages of the page strip, in their order.
struct PageStripTabs {
    QWidget* receive;         // 接收短信 (holds the channel strip)
    QWidget* send;            // 发送短信
    QWidget* projects;        // 项目列表
    QWidget* publicDockings;  // 公开专属
    QWidget* myDockings;      // 专属对接
    QWidget* smsRecords;      // 短信明细
    QWidget* statistics;      // 统计明细
    QWidget* withdrawals;     // 提现记录
    QWidget* recharges;       // 充值记录
    QWidget* referrals;       // 推荐明细
    QWidget* announcement;    // 公告
};

// The pages of the channel strip, in their order.
struct ChannelStripTabs {
    QWidget* channel1;
    QWidget* channel2;
    QWidget* channel3;
    QWidget* channel4;
    QWidget* channel5;
    QWidget* smsRecords;    // 短信明细
    QWidget* withdrawals;   // 提现记录
    QWidget* recharges;     // 充值记录
    QWidget* referrals;     // 推荐明细
    QWidget* announcement;  // 平台公告
};

// The link labels above the receive and the send page.
struct ReceiveLinks {
    ui::LinkLabel* help;                // 透明标签8
    ui::LinkLabel* channel1Api;         // 透明标签40
    ui::LinkLabel* channel2Api;         // 透明标签50
    ui::LinkLabel* projectApplication;  // 透明标签5
    ui::LinkLabel* recharge;            // 透明标签28
};
struct SendLinks {
    ui::LinkLabel* help;      // 透明标签29
    ui::LinkLabel* recharge;  // 透明标签3
};

// The window's menus, each with its items in their order. The first five are the menu bar; the others
// are never shown in it (two are kept as hidden menus, the rest pop up over the lists: those of the
// docking and record lists are their folders' own).
struct MainMenus : docking::DockingMenus, finance::RecordMenus {
    struct {
        QMenu* menu;  // [系统设置]
        QAction* extractionRules;
        QAction* changePassword;
        QAction* personalInfo;
        QAction* securityInfo;
        QAction* autoCopy;  // checkable
        QAction* spendingGuard;
        QAction* automation;  // checkable: the session-bus interface scripts rent through
    } settings;
    struct {
        QMenu* menu;  // [充值入口]
        QAction* recharge;
        QAction* transfer;  // hidden
        QAction* records;   // hidden
    } recharge;
    struct {
        QMenu* menu;  // [开发者/邀请提现]
        QAction* withdraw;
        QAction* records;  // hidden
    } withdrawal;
    struct {
        QMenu* menu;  // [邀请赚钱]
        QAction* inviteLink;
    } invite;
    struct {
        QMenu* menu;  // [网页版]; a click on the title itself is reported by menuTitleClicked
        QAction* webSite;
    } web;
    struct {
        QMenu* menu;  // [开发者API]
        QAction* apiDoc;
    } api;
    struct {
        QMenu* menu;  // [使用统计]
        QAction* smsRecords;
    } usage;
};

// The working window after login: the page strip, the channel strip, the status bar and the menus.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The window may be as small as kMinimumSize (a small screen, a large font); below
    // kContentMinimumSize its pages scroll rather than overlap their controls.
    static constexpr QSize kMinimumSize{640, 420};
    // Narrow enough for a 144-dpi font on a 1366-pixel screen (911 units): the panels' rows fit in it, so
    // only the height scrolls there.
    static constexpr QSize kContentMinimumSize{860, 640};
    explicit MainWindow(const QString& productName, QWidget* parent = nullptr);

    QTabWidget* pages;     // 高级选择夹1
    QTabWidget* channels;  // 选择夹_各个通道
    PageStripTabs pageTab;
    ChannelStripTabs channelTab;
    MainMenus menus;
    ReceiveLinks receiveLinks;
    SendLinks sendLinks;
    receive::Channel1Panel* channel1;
    receive::Channel2Panel* channel2;
    receive::Channel3Panel* channel3;
    projects::ProjectListPage* projectList;
    journal::StatisticsPage* statistics;    // 统计明细
    sending::SendPanel* sendPanel;          // the "发送短信" page
    docking::PublicDockingPage* publicDockings;
    docking::MyDockingPage* myDockings;
    finance::PagedRecordPage* smsRecords;
    finance::PagedRecordPage* referralRecords;
    finance::WithdrawalList* withdrawals;
    finance::RechargeList* recharges;
    QPlainTextEdit* announcement;  // 编辑框_公告
    QLabel* banner;                // 透明标签_用户端横幅公告
    QLabel* spendingStatus;        // 状态条1_消费保护: the spending guards while one is set
    QLabel* automationStatus;      // 状态条1_自动化: what scripts rented in this login, once they have

    void setStatusCell(int cell, const QString& text);
    QString statusCell(int cell) const;
    // The platform's health at the status bar's end ("平台无应答（自 …）…"); hidden while empty.
    QLabel* platformStatus;  // 状态条1_平台

    // The page of the page strip whose list the channel strip's `channelPage` shows, if it shows one.
    QWidget* pageSharedWith(const QWidget* channelPage) const;
    // Makes `page` of the page strip current (which loads its list); does nothing once the window is gone.
    std::function<void()> pageShower(QWidget* page);

    // The close request: returns whether the window may close. Without a handler it closes.
    std::function<bool()> closeHandler;

Q_SIGNALS:
    void firstActivated();
    // A click on a menu's title in the menu bar (not a sweep of the mouse over it).
    void menuTitleClicked(QMenu* menu);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildReceivePage();
    QWidget* buildSendPage();
    QWidget* namedPage(const QString& objectName, QWidget* content = nullptr, bool placeholder = true);
    void buildMenus();
    QMenu* addMenu(const QString& caption, bool inMenuBar);
    void setCueBanners();

    QList<QLabel*> statusCells_;
    ui::SharedPages* sharedPages_;
    bool activated_ = false;
};

// The region lists of the filters: list A (receive and send, after "默认") and list B (channels 2 and 3,
// after "不限制").
const QStringList& regionListA();
const QStringList& regionListB();

}  // namespace app
