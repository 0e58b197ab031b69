#include "send/send_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "ui/report_list.h"
#include "ui/widgets.h"

namespace sending {
const QStringList& SendPanel::listControls() {
    static const QStringList names{QStringLiteral("按钮_发短信_指定"), QStringLiteral("按钮_发短信_全部释放"),
                                   QStringLiteral("按钮_发短信_全部加黑"),
                                   QStringLiteral("按钮_发短信_提交发短信内容"), QStringLiteral("按钮4")};
    return names;
}

SendPanel::SendPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("发短信面板"));
    projects = ui::makeCombo(QStringLiteral("组合框_发短信_项目列表"), this);
    projects->setMinimumWidth(360);
    projectSearch = ui::makeEdit(QStringLiteral("编辑框3"), this);
    projectSearch->setAccessibleName(QStringLiteral("搜索发短信项目"));
    projectSearch->setPlaceholderText(QStringLiteral("项目ID或关键字"));
    searchButton = ui::makeButton(QStringLiteral("按钮4"), QStringLiteral("搜索"), this);
    ui::clickOnEnter(projectSearch, searchButton);
    refreshButton = ui::makeButton(QStringLiteral("按钮_发短信刷新"), QStringLiteral("刷新"), this);
    operatorCombo = ui::makeCombo(
        QStringLiteral("组合框_运营商1"), this,
        {QStringLiteral("默认"), QStringLiteral("移动"), QStringLiteral("联通"), QStringLiteral("电信")});
    regionCombo = ui::makeCombo(QStringLiteral("组合框_地区1"), this);
    cardCombo = ui::makeCombo(QStringLiteral("组合框_卡型1"), this,
                          {QStringLiteral("默认"), QStringLiteral("虚拟"), QStringLiteral("实卡")});
    loopBox = ui::makeCheck(QStringLiteral("选择框_发短信_不过滤"),
                        QStringLiteral("不过滤已做号码(循环取号) 取手机号数量："), this);
    count = ui::makeEdit(QStringLiteral("编辑框_发短信_获取手机号数量"), this, QStringLiteral("1"));
    count->setAccessibleName(QStringLiteral("取手机号数量"));
    count->setMaximumWidth(60);
    takeButton = ui::makeButton(QStringLiteral("按钮_发短信_获取号码"), QStringLiteral("取手机号"), this);
    givenNumber = ui::makeEdit(QStringLiteral("编辑框_发短信_指定"), this);
    ui::acceptPhoneNumber(givenNumber);
    givenButton = ui::makeButton(QStringLiteral("按钮_发短信_指定"), QStringLiteral("指定取号"), this);
    releaseAll = ui::makeButton(QStringLiteral("按钮_发短信_全部释放"), QStringLiteral("一键释放号码"), this);
    blacklistAll = ui::makeButton(QStringLiteral("按钮_发短信_全部加黑"), QStringLiteral("一键号码拉黑"), this);
    sendNumbers = ui::makeCombo(QStringLiteral("组合框_发送号码"), this);
    sendNumbers->setMinimumWidth(160);
    content = ui::makeEdit(QStringLiteral("编辑框_发短信_发送内容"), this);
    submitButton = ui::makeButton(QStringLiteral("按钮_发短信_提交发短信内容"), QStringLiteral("确定发送"), this);
    // The columns are the send list's (sending::sendColumns), shown once the controller gives its model.
    rows = new ui::ReportView(QStringLiteral("超级列表框_发码_列表框"), nullptr, this);
    rows->setAccessibleName(QStringLiteral("发短信号码列表"));
    rows->setCopyColumn(1);  // Ctrl+C: the number
    rows->keepRowsVisible(6);
    // The spare column is one pixel wide, below the header's usual minimum.
    rows->header()->setMinimumSectionSize(1);

    auto* project = new QHBoxLayout;
    project->addWidget(
        ui::makeLabel(QStringLiteral("标签_发短信_项目列表"), QStringLiteral("项目列表："), this, projects));
    project->addWidget(projects, 1);
    project->addWidget(refreshButton);
    project->addWidget(projectSearch);
    project->addWidget(searchButton);

    auto* filters = new QHBoxLayout;
    filters->addWidget(
        ui::makeLabel(QStringLiteral("标签_发短信_运营商"), QStringLiteral("运营商："), this, operatorCombo));
    filters->addWidget(operatorCombo);
    filters->addWidget(
        ui::makeLabel(QStringLiteral("标签_发短信_省份"), QStringLiteral("省份："), this, regionCombo));
    filters->addWidget(regionCombo);
    filters->addWidget(
        ui::makeLabel(QStringLiteral("标签_发短信_号码类型"), QStringLiteral("号码类型："), this, cardCombo));
    filters->addWidget(cardCombo);
    filters->addWidget(loopBox);
    filters->addWidget(count);
    filters->addWidget(takeButton);
    filters->addStretch();

    auto* numbers = new QHBoxLayout;
    numbers->addWidget(
        ui::makeLabel(QStringLiteral("标签_发短信_指定号码"), QStringLiteral("指定号码："), this, givenNumber));
    numbers->addWidget(givenNumber);
    numbers->addWidget(givenButton);
    numbers->addWidget(releaseAll);
    numbers->addWidget(blacklistAll);
    numbers->addStretch();

    auto* message = new QHBoxLayout;
    message->addWidget(
        ui::makeLabel(QStringLiteral("标签_发送号码"), QStringLiteral("发送号码："), this, sendNumbers));
    message->addWidget(sendNumbers);
    message->addWidget(
        ui::makeLabel(QStringLiteral("标签_发短信_发送内容"), QStringLiteral("发送内容："), this, content));
    message->addWidget(content, 1);
    message->addWidget(submitButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(project);
    layout->addLayout(filters);
    layout->addLayout(numbers);
    layout->addLayout(message);
    layout->addWidget(rows, 1);
    ui::orderTabsAsLaidOut(this);
}

void SendPanel::showRows(QAbstractItemModel* model) {
    rows->setModel(model);
}

}  // namespace sending
