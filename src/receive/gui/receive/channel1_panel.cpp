#include "receive/channel1_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/report_list.h"
#include "ui/widgets.h"

namespace receive {

const QStringList& Channel1Panel::actionControls() {
    static const QStringList names{
        QStringLiteral("按钮_获取收短信号码"),         QStringLiteral("按钮_取号_指定"),
        QStringLiteral("按钮_取号_全部加黑"),          QStringLiteral("按钮_取号全部释放"),
        QStringLiteral("按钮_刷新用户收藏项目下拉框"), QStringLiteral("按钮"),
        QStringLiteral("组合框_已收藏项目列表")};
    return names;
}

Channel1Panel::Channel1Panel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("通道1面板"));
    favourites = ui::makeCombo(QStringLiteral("组合框_已收藏项目列表"), this);
    favourites->setMinimumWidth(320);
    projectSearch = ui::makeEdit(QStringLiteral("编辑框1"), this);
    searchButton = ui::makeButton(QStringLiteral("按钮"), QStringLiteral("搜索"), this);
    refreshButton = ui::makeButton(QStringLiteral("按钮_刷新用户收藏项目下拉框"), QStringLiteral("刷新"), this);
    operatorCombo = ui::makeCombo(
        QStringLiteral("组合框_运营商"), this,
        {QStringLiteral("默认"), QStringLiteral("移动"), QStringLiteral("联通"), QStringLiteral("电信")});
    regionCombo = ui::makeCombo(QStringLiteral("组合框_地区"), this);
    cardCombo = ui::makeCombo(QStringLiteral("组合框_卡型"), this,
                          {QStringLiteral("默认"), QStringLiteral("虚拟"), QStringLiteral("实卡")});
    segments = ui::makeCheckList(QStringLiteral("选择列表框1"), ui::excludableSegments(), this);
    segments->setAccessibleName(QStringLiteral("排除号段"));
    segments->setMaximumHeight(90);
    segments->setFlow(QListView::LeftToRight);
    segments->setWrapping(true);
    count = ui::makeEdit(QStringLiteral("编辑框_取号_获取数量"), this, QStringLiteral("1"));
    count->setMaximumWidth(60);
    multipleReceive =
        ui::makeCheck(QStringLiteral("选择框_多次接收"), QStringLiteral("多次接收短信"), this);
    ignoreBlacklist = ui::makeCheck(QStringLiteral("选择框_取号_不过滤"),
                                QStringLiteral("无视黑名单[已加入黑名单的号码照样能取到]"), this);
    specifiedNumber = ui::makeEdit(QStringLiteral("编辑框_取号_指定"), this);
    ui::acceptPhoneNumber(specifiedNumber);
    acquireButton = ui::makeButton(QStringLiteral("按钮_获取收短信号码"), QStringLiteral("获取手机号码"), this);
    specifiedButton = ui::makeButton(QStringLiteral("按钮_取号_指定"), QStringLiteral("获取指定号码"), this);
    blacklistAll = ui::makeButton(QStringLiteral("按钮_取号_全部加黑"), QStringLiteral("号码加黑名单"), this);
    releaseAll = ui::makeButton(QStringLiteral("按钮_取号全部释放"), QStringLiteral("释放号码"), this);
    progressText = ui::makeLabel(QStringLiteral("透明标签_取号_状态提示"), QString(), this);
    // The columns are the rentals' (receive::rentalColumns), shown once the controller lists them.
    numbers = new ui::ReportView(QStringLiteral("超级列表框_取码_列表框"), nullptr, this);
    numbers->setCopyColumn(1);  // the number
    numbers->setAccessibleName(QStringLiteral("号码列表"));
    numbers->keepRowsVisible(6);
    ui::clickOnEnter(projectSearch, searchButton);
    smsLog = ui::makeLog(QStringLiteral("编辑框_短信记录"), this);
    smsLog->setAccessibleName(QStringLiteral("短信记录"));
    smsLog->setMaximumHeight(80);

    auto* project = new QHBoxLayout;
    project->addWidget(
        ui::makeLabel(QStringLiteral("标签_收藏项目"), QStringLiteral("项目："), this, favourites));
    project->addWidget(favourites, 1);
    project->addWidget(refreshButton);
    project->addWidget(
        ui::makeLabel(QStringLiteral("标签_项目搜索"), QStringLiteral("搜索："), this, projectSearch));
    project->addWidget(projectSearch);
    project->addWidget(searchButton);

    auto* filters = new QHBoxLayout;
    filters->addWidget(
        ui::makeLabel(QStringLiteral("标签_运营商"), QStringLiteral("运营商："), this, operatorCombo));
    filters->addWidget(operatorCombo);
    filters->addWidget(ui::makeLabel(QStringLiteral("标签_地区"), QStringLiteral("地区："), this, regionCombo));
    filters->addWidget(regionCombo);
    filters->addWidget(ui::makeLabel(QStringLiteral("标签_卡型"), QStringLiteral("卡型："), this, cardCombo));
    filters->addWidget(cardCombo);
    filters->addWidget(multipleReceive);
    // The count's own caption: the check box is named by its own words only.
    filters->addWidget(ui::makeLabel(QStringLiteral("标签_取号数量"), QStringLiteral("取号数量："), this, count));
    filters->addWidget(count);
    filters->addStretch();
    // Its long caption on a line of its own: the filters' line fits a narrow window with a large font.
    auto* blacklistRow = new QHBoxLayout;
    blacklistRow->addWidget(ignoreBlacklist);
    blacklistRow->addStretch();

    auto* actions = new QHBoxLayout;
    actions->addWidget(acquireButton);
    actions->addWidget(
        ui::makeLabel(QStringLiteral("标签_指定号码"), QStringLiteral("指定号码："), this, specifiedNumber));
    actions->addWidget(specifiedNumber);
    actions->addWidget(specifiedButton);
    actions->addWidget(releaseAll);
    actions->addWidget(blacklistAll);
    actions->addWidget(progressText, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(project);
    layout->addLayout(filters);
    layout->addLayout(blacklistRow);
    layout->addWidget(
        ui::makeLabel(QStringLiteral("标签_排除号段"), QStringLiteral("排除号段："), this, segments));
    layout->addWidget(segments);
    layout->addLayout(actions);
    layout->addWidget(numbers, 1);
    layout->addWidget(smsLog);
    ui::orderTabsAsLaidOut(this);
}

}  // namespace receive
