#pragma once

#include <QSize>

#include <QMainWindow>
#include <functional>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QTabWidget;

namespace ui {

// A menu caption ending in "(X)" with X as its keyboard letter: shown the same, reachable by the letter.
QString withMnemonic(const QString& caption);

class Channel1Panel;
class Channel2Panel;
class Channel3Panel;
class LinkLabel;
class MyDockingPage;
class PagedRecordPage;
class ProjectListPage;
class StatisticsPage;
class SendPanel;
class PublicDockingPage;
class RechargeList;
class WithdrawalList;

// The working window after login: the page strip, the channel strip, the status bar and the menus.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize kMinimumSize{960, 640};
    explicit MainWindow(const QString& productName, QWidget* parent = nullptr);

    QTabWidget* pages;     // 高级选择夹1
    QTabWidget* channels;  // 选择夹_各个通道
    Channel1Panel* channel1;
    Channel2Panel* channel2;
    Channel3Panel* channel3;
    ProjectListPage* projectList;
    StatisticsPage* statistics;    // 统计明细
    SendPanel* sendPanel;          // the "发送短信" page
    PublicDockingPage* publicDockings;
    MyDockingPage* myDockings;
    PagedRecordPage* smsRecords;
    PagedRecordPage* referralRecords;
    WithdrawalList* withdrawals;
    RechargeList* recharges;
    QPlainTextEdit* announcement;  // 编辑框_公告
    QLabel* banner;                // 透明标签_用户端横幅公告

    void setStatusCell(int cell, const QString& text);
    QString statusCell(int cell) const;

    // A menu or item by its caption (hidden ones included).
    QMenu* menuNamed(const QString& caption) const;
    QAction* actionNamed(const QString& caption) const;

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
    void setCueBanners();

    QList<QLabel*> statusCells_;
    QList<QMenu*> menus_;
    bool activated_ = false;
};

// The region lists of the filters: list A (receive and send, after "默认") and list B (channels 2 and 3,
// after "不限制").
const QStringList& regionListA();
const QStringList& regionListB();

}  // namespace ui
