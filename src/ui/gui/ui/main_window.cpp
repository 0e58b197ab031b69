#include "ui/main_window.h"

#include <QMouseEvent>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/channel1_panel.h"
#include "ui/channel2_panel.h"
#include "ui/channel3_panel.h"
#include "ui/docking_pages.h"
#include "ui/link_label.h"
#include "ui/project_list_page.h"
#include "ui/record_pages.h"
#include "ui/record_view.h"
#include "ui/send_panel.h"
#include "ui/shared_pages.h"
#include "ui/statistics_page.h"
#include "ui/widgets.h"

namespace ui {

const QStringList& regionListA() {
    static const QStringList list =
        QStringLiteral(
            "北京、上海、天津、山东、福建、安徽、宁夏、湖北、河北、辽宁、湖南、四川、山西、陕西、江苏、内蒙、"
            "青海、吉林、"
            "甘肃、江西、河南、云南、广西、重庆、西藏、海南、广东、浙江、贵州、黑龙江、新疆、澳门、香港")
            .split(QStringLiteral("、"));
    return list;
}

const QStringList& regionListB() {
    static const QStringList list =
        QStringLiteral(
            "北京、天津、河北、山西、内蒙古、辽宁、吉林、黑龙江、上海、江苏、浙江、安徽、福建、江西、山东、河"
            "南、湖北、湖南、"
            "广东、广西、海南、重庆、四川、贵州、云南、西藏、陕西、甘肃、青海、宁夏、新疆")
            .split(QStringLiteral("、"));
    return list;
}

MainWindow::MainWindow(const QString& productName, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(
        QStringLiteral("【") + productName +
        QStringLiteral("】 用户端 > 本平台仅供测试学习，禁止做任何违法项目！使用前请仔细看用户协议和公告"));

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("高级选择夹1"));
    projectList = new ProjectListPage;
    announcement = makeLog(QStringLiteral("编辑框_公告"), nullptr);
    announcement->setAccessibleName(QStringLiteral("公告"));

    publicDockings = new PublicDockingPage;
    myDockings = new MyDockingPage;
    smsRecords = new PagedRecordPage(PagedPageNames::sms());
    referralRecords = new PagedRecordPage(PagedPageNames::referral());
    withdrawals = new WithdrawalList;
    recharges = new RechargeList;
    statistics = new StatisticsPage;

    pages->addTab(buildReceivePage(), QStringLiteral("接收短信"));
    pages->addTab(buildSendPage(), QStringLiteral("发送短信"));
    pages->addTab(namedPage(QStringLiteral("页_项目列表"), projectList), QStringLiteral("项目列表"));
    pages->addTab(namedPage(QStringLiteral("页_公开专属"), publicDockings), QStringLiteral("公开专属"));
    pages->addTab(namedPage(QStringLiteral("页_专属对接"), myDockings), QStringLiteral("专属对接"));
    pages->addTab(namedPage(QStringLiteral("页_短信明细"), nullptr, false), QStringLiteral("短信明细"));
    pages->addTab(namedPage(QStringLiteral("页_统计明细"), statistics), QStringLiteral("统计明细"));
    pages->addTab(namedPage(QStringLiteral("页_提现记录"), nullptr, false), QStringLiteral("提现记录"));
    pages->addTab(namedPage(QStringLiteral("页_充值记录"), nullptr, false), QStringLiteral("充值记录"));
    pages->addTab(namedPage(QStringLiteral("页_推荐明细"), nullptr, false), QStringLiteral("推荐明细"));
    pages->addTab(namedPage(QStringLiteral("页_公告"), announcement), QStringLiteral("公告"));
    setCentralWidget(pages);
    // The record lists show on both strips: page strip 5, 7, 8, 9 and channel strip 5, 6, 7, 8.
    auto* shared = new SharedPages(pages, channels);
    shared->share(smsRecords, 5, 5);
    shared->share(withdrawals, 7, 6);
    shared->share(recharges, 8, 7);
    shared->share(referralRecords, 9, 8);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("状态条1"));
    for (int i = 0; i < 5; ++i) {
        auto* cell = new QLabel(bar);
        cell->setObjectName(QStringLiteral("状态条1_格%1").arg(i));
        bar->addWidget(cell, i == 4 ? 1 : 0);
        statusCells_.append(cell);
    }
    setStatusBar(bar);
    buildMenus();

    // Creation: page selections, cue banners.
    pages->setCurrentIndex(0);
    channels->setCurrentIndex(1);
    setCueBanners();
    // Below this the panels' rows of controls no longer fit; the lists take every pixel above it.
    setMinimumSize(kMinimumSize);
    resize(1100, 720);
}

QWidget* MainWindow::namedPage(const QString& objectName, QWidget* content, bool placeholder) {
    auto* page = new QWidget;
    page->setObjectName(objectName);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    if (content) {
        layout->addWidget(content);
    } else if (placeholder) {
        auto* note = new QLabel(QStringLiteral("该页面即将开放，敬请期待。"), page);
        note->setAlignment(Qt::AlignCenter);
        layout->addWidget(note);
    }
    return page;
}

QWidget* MainWindow::buildReceivePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("页_接收短信"));
    banner = makeLabel(QStringLiteral("透明标签_用户端横幅公告"),
                       QStringLiteral("申请的项目平台会自动审核，无需客服，一般15-30秒自动完成"), page);
    auto* links = new QHBoxLayout;
    links->addWidget(banner, 1);
    links->addWidget(
        new LinkLabel(QStringLiteral("透明标签8"), QStringLiteral("遇到各种问题点我解决"), page));
    links->addWidget(new LinkLabel(QStringLiteral("透明标签40"), QStringLiteral("通道1API"), page));
    links->addWidget(new LinkLabel(QStringLiteral("透明标签50"), QStringLiteral("通道2API"), page));
    links->addWidget(new LinkLabel(QStringLiteral("透明标签5"), QStringLiteral("项目申请"), page));
    links->addWidget(new LinkLabel(QStringLiteral("透明标签28"), QStringLiteral("充值入口"), page));

    channels = new QTabWidget(page);
    channels->setObjectName(QStringLiteral("选择夹_各个通道"));
    channel1 = new Channel1Panel;
    channel2 = new Channel2Panel;
    channel3 = new Channel3Panel;
    const QStringList captions{QStringLiteral("通道1"),    QStringLiteral("通道2"),
                               QStringLiteral("通道3"),    QStringLiteral("通道4"),
                               QStringLiteral("通道5"),    QStringLiteral("短信明细"),
                               QStringLiteral("提现记录"), QStringLiteral("充值记录"),
                               QStringLiteral("推荐明细"), QStringLiteral("平台公告")};
    for (int i = 0; i < captions.size(); ++i) {
        QWidget* content = QList<QWidget*>{channel1, channel2, channel3}.value(i);
        const bool recordPage = i >= 5 && i <= 8;  // filled by the shared record pages
        channels->addTab(namedPage(QStringLiteral("通道页_%1").arg(i), content, !recordPage),
                         QStringLiteral("  ") + captions[i] + QStringLiteral("  "));
    }
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(links);
    layout->addWidget(channels, 1);
    return page;
}

QWidget* MainWindow::buildSendPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("页_发送短信"));
    auto* layout = new QVBoxLayout(page);
    auto* links = new QHBoxLayout;
    links->addStretch();
    links->addWidget(
        new LinkLabel(QStringLiteral("透明标签29"), QStringLiteral("遇到各种问题点我解决"), page));
    links->addWidget(new LinkLabel(QStringLiteral("透明标签3"), QStringLiteral("充值入口"), page));
    layout->addLayout(links);
    sendPanel = new SendPanel(page);
    layout->addWidget(sendPanel, 1);
    return page;
}

QString withMnemonic(const QString& caption) {
    // "刷新(Q)" reads the same with "&" before the letter, and the letter now selects the item.
    static const QRegularExpression letter(QStringLiteral("\\(([A-Z])\\)$"));
    QString text = caption;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text.replace(letter, QStringLiteral("(&\\1)"));
}

void MainWindow::buildMenus() {
    auto addMenu = [this](const QString& caption, const QStringList& items,
                          const QStringList& hiddenItems = {}, bool shown = true) {
        auto* menu = new QMenu(caption, this);
        menu->setObjectName(caption);
        menu->setWindowTitle(caption);  // the name a screen reader gives the open pop-up
        for (const QString& item : items) {
            QAction* a = menu->addAction(withMnemonic(item));
            a->setObjectName(item);
            a->setVisible(!hiddenItems.contains(item));
        }
        if (shown) menuBar()->addMenu(menu);
        menus_.append(menu);
        return menu;
    };
    addMenu(QStringLiteral("[系统设置]"),
            {QStringLiteral("短信提取格式(A)"), QStringLiteral("修改密码(B)"),
             QStringLiteral("修改个人信息(C)"), QStringLiteral("修改安全信息(D)")});
    addMenu(QStringLiteral("[充值入口]"),
            {QStringLiteral("充值入口(A)"), QStringLiteral("转账充值(B)"), QStringLiteral("充值记录(C)")},
            {QStringLiteral("转账充值(B)"), QStringLiteral("充值记录(C)")});
    addMenu(QStringLiteral("[开发者/邀请提现]"), {QStringLiteral("提现处理"), QStringLiteral("提现记录(A)")},
            {QStringLiteral("提现记录(A)")});
    addMenu(QStringLiteral("[邀请赚钱]"), {QStringLiteral("邀请链接")});
    addMenu(QStringLiteral("[网页版]"), {QStringLiteral("网页版")});
    addMenu(QStringLiteral("[开发者API]"), {QStringLiteral("API文档")}, {}, false);
    addMenu(QStringLiteral("[使用统计]"), {QStringLiteral("短信记录(A)")}, {}, false);
    // Pop-up menus of the docking and record lists.
    addMenu(QStringLiteral("暂停对接"),
            {QStringLiteral("复制对接码"), QStringLiteral("暂停对接(Z)"), QStringLiteral("删除对接(T)"),
             QStringLiteral("刷新(W)")},
            {}, false);
    addMenu(QStringLiteral("恢复对接"),
            {QStringLiteral("复制对接码(Y)"), QStringLiteral("恢复对接(H)"), QStringLiteral("删除对接(P)"),
             QStringLiteral("刷新(K)")},
            {}, false);
    addMenu(QStringLiteral("专属刷新"), {QStringLiteral("刷新(Q)")}, {}, false);
    addMenu(QStringLiteral("公开加入专属"), {QStringLiteral("加入专属(J)"), QStringLiteral("刷新(R)")}, {},
            false);
    addMenu(QStringLiteral("资金明细复制"),
            {QStringLiteral("复制手机号码(E)"), QStringLiteral("复制短信内容(W)"), kExportCaption}, {},
            false);
    addMenu(QStringLiteral("复制订单"),
            {QStringLiteral("复制订单号(F)"), QStringLiteral("刷新(Y)"), kExportCaption}, {}, false);
    addMenu(QStringLiteral("提现刷新"), {QStringLiteral("刷新(S)"), kExportCaption}, {}, false);
    addMenu(QStringLiteral("推荐明细导出"), {kExportCaption}, {}, false);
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

void MainWindow::setCueBanners() {
    auto set = [this](const QString& name, const QString& hint) {
        if (auto* edit = findChild<QLineEdit*>(name)) {
            edit->setPlaceholderText(hint);
            if (edit->accessibleName().isEmpty()) edit->setAccessibleName(hint.trimmed());
        }
    };
    set(QStringLiteral("编辑框9"), QStringLiteral("按项目ID过滤"));
    set(QStringLiteral("编辑框_项目列表_收短信_搜索项目"), QStringLiteral(" 关键字搜索:项目名称/ID"));
    set(QStringLiteral("编辑框_专属列表_搜索"), QStringLiteral(" 对接码/ID/项目名称"));
    set(QStringLiteral("编辑框_搜索"), QStringLiteral(" 对接码/ID/项目名称"));
}

void MainWindow::setStatusCell(int cell, const QString& text) {
    if (cell >= 0 && cell < statusCells_.size()) statusCells_[cell]->setText(text);
}

QString MainWindow::statusCell(int cell) const {
    return cell >= 0 && cell < statusCells_.size() ? statusCells_[cell]->text() : QString();
}

QMenu* MainWindow::menuNamed(const QString& caption) const {
    for (QMenu* m : menus_)
        if (m->title() == caption) return m;
    return nullptr;
}

QAction* MainWindow::actionNamed(const QString& caption) const {
    for (QMenu* m : menus_)
        for (QAction* a : m->actions())
            if (a->objectName() == caption) return a;
    return nullptr;
}

bool MainWindow::event(QEvent* e) {
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        Q_EMIT firstActivated();
    }
    return handled;
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (closeHandler && !closeHandler()) {
        e->ignore();
        return;
    }
    e->accept();
}

}  // namespace ui
