#include "receive/extraction_settings_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "ui/report_list.h"
#include "ui/widgets.h"

namespace receive {

const QList<ui::Column>& ruleColumns() {
    static const QList<ui::Column> columns{{QStringLiteral("#"), 50},
                                           {QStringLiteral("验证码前关键词"), 120},
                                           {QStringLiteral("验证码后关键词"), 120},
                                           {QStringLiteral("测试提取"), 100}};
    return columns;
}

const QList<ui::Column>& recentColumns() {
    static const QList<ui::Column> columns{{QStringLiteral("短信内容"), 240, Qt::AlignLeft, true},
                                           {QStringLiteral("提取结果"), 90, Qt::AlignLeft, false, true},
                                           {QStringLiteral("匹配规则"), 80, Qt::AlignLeft, false, true}};
    return columns;
}

ExtractionSettingsWindow::ExtractionSettingsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ExtractionSettingsWindow"));
    setWindowTitle(QStringLiteral("设置"));
    setModal(true);

    auto* group = new QGroupBox(QStringLiteral("验证码提取设置"), this);
    group->setObjectName(QStringLiteral("分组框11"));
    rules = new ui::ReportView(QStringLiteral("超级列表框1"), ruleColumns(), false, group);
    rules->setAccessibleName(QStringLiteral("提取规则"));
    front = ui::makeEdit(QStringLiteral("编辑框_前"), group);
    back = ui::makeEdit(QStringLiteral("编辑框_后"), group);
    addButton = ui::makeButton(QStringLiteral("按钮_添加设置"), QStringLiteral("添加设置"), group);
    deleteButton = ui::makeButton(QStringLiteral("按钮_删除"), QStringLiteral("删除设置"), group);
    sample = ui::makeEdit(QStringLiteral("编辑框_内容"), group, QStringLiteral("短信内容"));
    sample->setAccessibleName(QStringLiteral("测试短信内容"));
    testButton = ui::makeButton(QStringLiteral("按钮_提取测试"), QStringLiteral("提取测试"), group);
    testResult = ui::makeLabel(QStringLiteral("标签_测试结果"), QString(), group);
    testResult->setWordWrap(true);
    testResult->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* keywords = new QGridLayout;
    keywords->addWidget(
        ui::makeLabel(QStringLiteral("透明标签27"), QStringLiteral("验证码前关键词："), group, front), 0, 0);
    keywords->addWidget(front, 0, 1);
    keywords->addWidget(addButton, 0, 2);
    keywords->addWidget(
        ui::makeLabel(QStringLiteral("透明标签26"), QStringLiteral("验证码后关键词："), group, back), 1, 0);
    keywords->addWidget(back, 1, 1);
    keywords->addWidget(deleteButton, 1, 2);
    keywords->addWidget(sample, 2, 0, 1, 2);
    keywords->addWidget(testButton, 2, 2);
    keywords->addWidget(testResult, 3, 0, 1, 3);

    auto* inner = new QVBoxLayout(group);
    inner->addWidget(rules, 1);
    inner->addLayout(keywords);
    for (const auto& [name, text] :
         {std::pair{
              QStringLiteral("透明标签1"),
              QStringLiteral("您的验证码为123456，请在5分钟后失效。 （前关键词输入:码为  后关键词输入:，请 "
                             "则提取出123456）")},
          std::pair{QStringLiteral("透明标签2"),
                    QStringLiteral(
                        "您的验证码为123456 （前关键词输入:码为  后关键词输入则不填写 则提取出123456）")},
          std::pair{
              QStringLiteral("透明标签3"),
              QStringLiteral(
                  "123456为您的验证码为（前关键词输入则不填写  后关键词输入:为您的 则提取出123456）")}}) {
        QLabel* example = ui::makeLabel(name, text, group);
        example->setWordWrap(true);
        inner->addWidget(example);
    }
    auto* recentGroup = new QGroupBox(QStringLiteral("最近短信"), this);
    recentGroup->setObjectName(QStringLiteral("分组框_最近短信"));
    recentSms = new ui::ReportView(QStringLiteral("列表_最近短信"), recentColumns(), false, recentGroup);
    recentSms->setAccessibleName(QStringLiteral("最近短信"));
    recentSms->keepRowsVisible(4);
    auto* recentLayout = new QVBoxLayout(recentGroup);
    recentLayout->addWidget(recentSms);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 3);
    layout->addWidget(recentGroup, 2);
    resize(520, 640);
}

}  // namespace receive
