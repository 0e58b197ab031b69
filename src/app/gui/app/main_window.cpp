#include "app/main_window.h"

#include <QPointer>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "receive/channel1_panel.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "docking/docking_pages.h"
#include "ui/link_label.h"
#include "projects/project_list_page.h"
#include "finance/record_pages.h"
#include "ui/record_view.h"
#include "send/send_panel.h"
#include "ui/shared_pages.h"
#include "journal/statistics_page.h"
#include "ui/widgets.h"

namespace app {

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
    projectList = new projects::ProjectListPage;
    announcement = ui::makeLog(QStringLiteral("编辑框_公告"), nullptr);
    announcement->setAccessibleName(QStringLiteral("公告"));

    publicDockings = new docking::PublicDockingPage;
    myDockings = new docking::MyDockingPage;
    smsRecords = new finance::PagedRecordPage(finance::PagedPageNames::sms());
    referralRecords = new finance::PagedRecordPage(finance::PagedPageNames::referral());
    withdrawals = new finance::WithdrawalList;
    recharges = new finance::RechargeList;
    statistics = new journal::StatisticsPage;

    auto addPage = [this](QWidget* page, const QString& caption) {
        pages->addTab(page, caption);
        return page;
    };
    pageTab = {
        .receive = addPage(buildReceivePage(), QStringLiteral("接收短信")),
        .send = addPage(buildSendPage(), QStringLiteral("发送短信")),
        .projects =
            addPage(namedPage(QStringLiteral("页_项目列表"), projectList), QStringLiteral("项目列表")),
        .publicDockings =
            addPage(namedPage(QStringLiteral("页_公开专属"), publicDockings), QStringLiteral("公开专属")),
        .myDockings =
            addPage(namedPage(QStringLiteral("页_专属对接"), myDockings), QStringLiteral("专属对接")),
        .smsRecords =
            addPage(namedPage(QStringLiteral("页_短信明细"), nullptr, false), QStringLiteral("短信明细")),
        .statistics =
            addPage(namedPage(QStringLiteral("页_统计明细"), statistics), QStringLiteral("统计明细")),
        .withdrawals =
            addPage(namedPage(QStringLiteral("页_提现记录"), nullptr, false), QStringLiteral("提现记录")),
        .recharges =
            addPage(namedPage(QStringLiteral("页_充值记录"), nullptr, false), QStringLiteral("充值记录")),
        .referrals =
            addPage(namedPage(QStringLiteral("页_推荐明细"), nullptr, false), QStringLiteral("推荐明细")),
        .announcement = addPage(namedPage(QStringLiteral("页_公告"), announcement), QStringLiteral("公告")),
    };
    // Below the pages' minimum they scroll, so a small screen or a large font still reaches every control.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("页面滚动区"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(pages);
    setCentralWidget(scroll);
    // The record lists show on both strips.
    sharedPages_ = new ui::SharedPages(pages, channels);
    sharedPages_->share(smsRecords, pageTab.smsRecords, channelTab.smsRecords);
    sharedPages_->share(withdrawals, pageTab.withdrawals, channelTab.withdrawals);
    sharedPages_->share(recharges, pageTab.recharges, channelTab.recharges);
    sharedPages_->share(referralRecords, pageTab.referrals, channelTab.referrals);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("状态条1"));
    for (int i = 0; i < 5; ++i) {
        auto* cell = new QLabel(bar);
        cell->setObjectName(QStringLiteral("状态条1_格%1").arg(i));
        bar->addWidget(cell, i == 4 ? 1 : 0);
        statusCells_.append(cell);
    }
    platformStatus = new QLabel(bar);
    platformStatus->setObjectName(QStringLiteral("状态条1_平台"));
    platformStatus->setStyleSheet(QStringLiteral("QLabel { color: #a51d2d; }"));
    platformStatus->hide();
    bar->addPermanentWidget(platformStatus);
    // Apart from the five cells, so what the spending guards say never takes the place of another text.
    spendingStatus = new QLabel(bar);
    spendingStatus->setObjectName(QStringLiteral("状态条1_消费保护"));
    spendingStatus->hide();
    bar->addPermanentWidget(spendingStatus);
    automationStatus = new QLabel(bar);
    automationStatus->setObjectName(QStringLiteral("状态条1_自动化"));
    automationStatus->hide();
    bar->addPermanentWidget(automationStatus);
    setStatusBar(bar);
    buildMenus();
    ui::focusFollowsTabs(pages);
    ui::focusFollowsTabs(channels);

    // Creation: page selections, cue banners.
    pages->setCurrentIndex(0);
    channels->setCurrentIndex(1);
    setCueBanners();
    // Below this the panels' rows of controls no longer fit; the lists take every pixel above it.
    pages->setMinimumSize(kContentMinimumSize);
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
    banner = ui::makeLabel(QStringLiteral("透明标签_用户端横幅公告"),
                       QStringLiteral("申请的项目平台会自动审核，无需客服，一般15-30秒自动完成"), page);
    // The banner wraps rather than pushing the links out of a narrow window.
    banner->setWordWrap(true);
    auto* links = new QHBoxLayout;
    links->addWidget(banner, 1);
    auto link = [page, links](const QString& name, const QString& caption) {
        auto* label = new ui::LinkLabel(name, caption, page);
        links->addWidget(label);
        return label;
    };
    receiveLinks = {
        .help = link(QStringLiteral("透明标签8"), QStringLiteral("遇到各种问题点我解决")),
        .channel1Api = link(QStringLiteral("透明标签40"), QStringLiteral("通道1API")),
        .channel2Api = link(QStringLiteral("透明标签50"), QStringLiteral("通道2API")),
        .projectApplication = link(QStringLiteral("透明标签5"), QStringLiteral("项目申请")),
        .recharge = link(QStringLiteral("透明标签28"), QStringLiteral("充值入口")),
    };

    channels = new QTabWidget(page);
    channels->setObjectName(QStringLiteral("选择夹_各个通道"));
    channel1 = new receive::Channel1Panel;
    channel2 = new receive::Channel2Panel;
    channel3 = new receive::Channel3Panel;
    int index = 0;
    // The record pages stay empty here: they hold the shared record lists while they show.
    auto addChannelPage = [this, &index](const QString& caption, QWidget* content, bool placeholder = true) {
        QWidget* channelPage = namedPage(QStringLiteral("通道页_%1").arg(index++), content, placeholder);
        channels->addTab(channelPage, QStringLiteral("  ") + caption + QStringLiteral("  "));
        return channelPage;
    };
    channelTab = {
        .channel1 = addChannelPage(QStringLiteral("通道1"), channel1),
        .channel2 = addChannelPage(QStringLiteral("通道2"), channel2),
        .channel3 = addChannelPage(QStringLiteral("通道3"), channel3),
        .channel4 = addChannelPage(QStringLiteral("通道4"), nullptr),
        .channel5 = addChannelPage(QStringLiteral("通道5"), nullptr),
        .smsRecords = addChannelPage(QStringLiteral("短信明细"), nullptr, false),
        .withdrawals = addChannelPage(QStringLiteral("提现记录"), nullptr, false),
        .recharges = addChannelPage(QStringLiteral("充值记录"), nullptr, false),
        .referrals = addChannelPage(QStringLiteral("推荐明细"), nullptr, false),
        .announcement = addChannelPage(QStringLiteral("平台公告"), nullptr),
    };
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
    sendLinks = {
        .help = new ui::LinkLabel(QStringLiteral("透明标签29"), QStringLiteral("遇到各种问题点我解决"), page),
        .recharge = new ui::LinkLabel(QStringLiteral("透明标签3"), QStringLiteral("充值入口"), page)};
    links->addWidget(sendLinks.help);
    links->addWidget(sendLinks.recharge);
    layout->addLayout(links);
    sendPanel = new sending::SendPanel(page);
    layout->addWidget(sendPanel, 1);
    return page;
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

QWidget* MainWindow::pageSharedWith(const QWidget* channelPage) const {
    return sharedPages_->pageShownOn(channelPage);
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

std::function<void()> MainWindow::pageShower(QWidget* page) {
    return [window = QPointer<MainWindow>(this), page = QPointer<QWidget>(page)] {
        if (window && page) window->pages->setCurrentWidget(page);
    };
}

}  // namespace app
