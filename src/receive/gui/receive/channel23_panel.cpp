#include "receive/channel23_panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/widgets.h"

namespace receive {

Channel23Panel::Channel23Panel(const Texts& texts, QWidget* parent) : QWidget(parent), suffix_(texts.suffix) {
    setObjectName(texts.panelName);
    const QString noRestriction = QStringLiteral("不限制");
    searchBox = ui::makeEdit(named(QStringLiteral("编辑框_搜索项目")), this);
    searchButton = ui::makeButton(texts.searchButtonName, texts.searchCaption, this);
    projects = ui::makeCombo(named(QStringLiteral("组合框_搜索项目")), this);
    projects->setMinimumWidth(320);
    operatorCombo = ui::makeCombo(named(QStringLiteral("组合框_运营商")), this,
                              {noRestriction, QStringLiteral("中国移动"), QStringLiteral("中国电信"),
                               QStringLiteral("中国联通"), QStringLiteral("中国广电")});
    regionCombo = ui::makeCombo(named(QStringLiteral("组合框_地区")), this);
    cardCombo = ui::makeCombo(named(QStringLiteral("组合框_卡型")), this,
                          {noRestriction, QStringLiteral("虚拟"), QStringLiteral("实卡")});
    segments = ui::makeCheckList(named(QStringLiteral("选择列表框")), ui::excludableSegments(), this);
    segments->setMaximumHeight(90);
    segments->setFlow(QListView::LeftToRight);
    segments->setWrapping(true);
    multipleReceive =
        ui::makeCheck(named(QStringLiteral("选择框_多次接收")), QStringLiteral("多次接收短信"), this);
    count = ui::makeEdit(named(QStringLiteral("编辑框_取号_获取数量")), this, QStringLiteral("1"));
    count->setMaximumWidth(60);
    specifiedNumber = ui::makeEdit(named(QStringLiteral("编辑框_取号_指定")), this);
    ui::acceptPhoneNumber(specifiedNumber);
    acquireButton =
        ui::makeButton(named(QStringLiteral("按钮_获取收短信号码")), QStringLiteral("获取手机号码"), this);
    specifiedButton =
        ui::makeButton(named(QStringLiteral("按钮_取号_指定")), QStringLiteral("获取指定号码"), this);
    blacklistAll =
        ui::makeButton(named(QStringLiteral("按钮_取号_全部加黑")), QStringLiteral("号码加黑名单"), this);
    releaseAll = ui::makeButton(named(QStringLiteral("按钮_取号全部释放")), QStringLiteral("释放号码"), this);
    banner = ui::makeLabel(named(QStringLiteral("透明标签_用户端横幅公告")), texts.banner, this);
    // The columns are the rentals' (receive::rentalColumns), shown once the controller lists them.
    numbers = new ui::ReportView(named(QStringLiteral("超级列表框_取码_列表框")), nullptr, this);
    numbers->setCopyColumn(1);  // the number
    numbers->keepRowsVisible(6);
    numbers->setAccessibleName(QStringLiteral("号码列表"));
    smsLog = ui::makeLog(named(QStringLiteral("编辑框_短信记录")), this);
    smsLog->setAccessibleName(QStringLiteral("短信记录"));
    smsLog->setMaximumHeight(80);
    ui::clickOnEnter(searchBox, searchButton);
}

QLabel* Channel23Panel::label(const QString& role, const QString& caption, QWidget* buddy) {
    return ui::makeLabel(named(QStringLiteral("标签_") + role), caption, this, buddy);
}

void Channel23Panel::arrange(const QList<QWidget*>& searchExtras, QHBoxLayout* extraRow) {
    auto* search = new QHBoxLayout;
    search->addWidget(label(QStringLiteral("搜索项目"), QStringLiteral("搜索："), searchBox));
    search->addWidget(searchBox);
    search->addWidget(searchButton);
    search->addWidget(label(QStringLiteral("项目"), QStringLiteral("项目："), projects));
    search->addWidget(projects, 1);
    for (QWidget* w : searchExtras) search->addWidget(w);

    auto* filters = new QHBoxLayout;
    filters->addWidget(label(QStringLiteral("运营商"), QStringLiteral("运营商："), operatorCombo));
    filters->addWidget(operatorCombo);
    filters->addWidget(label(QStringLiteral("地区"), QStringLiteral("地区："), regionCombo));
    filters->addWidget(regionCombo);
    filters->addWidget(label(QStringLiteral("卡型"), QStringLiteral("卡型："), cardCombo));
    filters->addWidget(cardCombo);
    filters->addWidget(multipleReceive);
    // The count's own caption: the check box is named by its own words only.
    filters->addWidget(label(QStringLiteral("取号数量"), QStringLiteral("取号数量："), count));
    filters->addWidget(count);
    filters->addStretch();

    auto* actions = new QHBoxLayout;
    actions->addWidget(acquireButton);
    actions->addWidget(label(QStringLiteral("指定号码"), QStringLiteral("指定号码："), specifiedNumber));
    actions->addWidget(specifiedNumber);
    actions->addWidget(specifiedButton);
    actions->addWidget(releaseAll);
    actions->addWidget(blacklistAll);
    actions->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(search);
    if (extraRow) layout->addLayout(extraRow);
    layout->addLayout(filters);
    layout->addWidget(label(QStringLiteral("排除号段"), QStringLiteral("排除号段："), segments));
    layout->addWidget(segments);
    layout->addLayout(actions);
    layout->addWidget(numbers, 1);
    layout->addWidget(smsLog);
    ui::orderTabsAsLaidOut(this);
}

QStringList Channel23Panel::tickedSegments() const {
    QStringList out;
    for (int i = 0; i < segments->count(); ++i)
        if (segments->item(i)->checkState() == Qt::Checked) out.append(segments->item(i)->text());
    return out;
}

}  // namespace receive
