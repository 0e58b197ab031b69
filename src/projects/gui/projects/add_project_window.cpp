#include "projects/add_project_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/screen_fit.h"

#include "ui/widgets.h"

namespace projects {
namespace {
// An empty box showing `hint` as an example: nothing of it is submitted.
QPlainTextEdit* makeTextBox(const QString& name, const QString& hint, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setPlaceholderText(hint);
    box->setTabChangesFocus(true);
    box->setFixedHeight(56);
    return box;
}

QLabel* makeNote(const QString& name, const QString& text, QWidget* parent) {
    QLabel* note = ui::makeLabel(name, text, parent);
    note->setWordWrap(true);
    return note;
}

// One application form: captioned fields with their "*" marks, the notes, the submit button.
QWidget* makeForm(QWidget* parent, const QList<std::tuple<QString, QString, QString, QWidget*>>& fields,
                  const QList<std::pair<QString, QString>>& notes, QPushButton* submit) {
    auto* page = new QWidget(parent);
    auto* grid = new QGridLayout(page);
    int row = 0;
    for (const auto& [labelName, caption, markName, field] : fields) {
        field->setParent(page);
        grid->addWidget(ui::makeLabel(labelName, caption, page, field), row, 0, Qt::AlignTop);
        grid->addWidget(field, row, 1);
        grid->addWidget(ui::makeLabel(markName, QStringLiteral("*"), page), row, 2, Qt::AlignTop);
        ++row;
    }
    for (const auto& [name, text] : notes) grid->addWidget(makeNote(name, text, page), row++, 0, 1, 3);
    submit->setParent(page);
    grid->addWidget(submit, row, 1);
    return page;
}
}  // namespace

AddProjectWindow::AddProjectWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AddProjectWindow"));
    setWindowTitle(QStringLiteral("添加项目"));
    setModal(true);
    const QString example = QStringLiteral("【砾栈科技】您的验证码为：8899（10分钟内有效），助您一臂之力。");

    receiveChoice = new QRadioButton(QStringLiteral("收短信"), this);
    receiveChoice->setObjectName(QStringLiteral("单选框1"));
    sendChoice = new QRadioButton(QStringLiteral("发短信"), this);
    sendChoice->setObjectName(QStringLiteral("单选框2"));

    receiveName = makeTextBox(QStringLiteral("编辑框_收码项目名"), QStringLiteral("砾栈科技-登录"), this);
    receiveTemplate = makeTextBox(QStringLiteral("编辑框_收码短信模板"), example, this);
    receiveApply = ui::makeButton(QStringLiteral("按钮_收码添加"), QStringLiteral("确定"), this);
    sendName = ui::makeEdit(QStringLiteral("编辑框_发码项目名称"), this);
    sendNumbers = ui::makeEdit(QStringLiteral("编辑框_发码发送号码"), this);
    sendApply = ui::makeButton(QStringLiteral("按钮_发码添加"), QStringLiteral("确定"), this);

    forms = new QTabWidget(this);
    forms->setObjectName(QStringLiteral("高级选择夹2"));
    forms->addTab(makeForm(forms,
                           {{QStringLiteral("透明标签30"), QStringLiteral("项目名称："),
                             QStringLiteral("透明标签98"), receiveName},
                            {QStringLiteral("透明标签28"), QStringLiteral("短信模板："),
                             QStringLiteral("透明标签97"), receiveTemplate}},
                           {{QStringLiteral("透明标签94"),
                             QStringLiteral("注意：必须要带有【】符号，不按照规格申请，项目不会自动通过！")},
                            {QStringLiteral("透明标签90"), QStringLiteral("短信模板示范：") + example}},
                           receiveApply),
                  QStringLiteral("收码短信"));
    forms->addTab(
        makeForm(forms,
                 {{QStringLiteral("透明标签36"), QStringLiteral("项目名称："), QStringLiteral("透明标签33"),
                   sendName},
                  {QStringLiteral("透明标签34"), QStringLiteral("发送号码："), QStringLiteral("透明标签31"),
                   sendNumbers}},
                 {{QStringLiteral("透明标签96"),
                   QStringLiteral("发送号码：如（106**）\r\n\r\n多个发送号码用#隔开如（106**#106**）\r\n")},
                  {QStringLiteral("透明标签95"), QStringLiteral("项目名称：项目名称必填(如XXX注册-登录)")}},
                 sendApply),
        QStringLiteral("发码短信 "));

    auto* choices = new QHBoxLayout;
    choices->addWidget(receiveChoice);
    choices->addWidget(sendChoice);
    choices->addStretch();

    auto* root = new QVBoxLayout(this);
    root->addWidget(
        makeNote(QStringLiteral("透明标签6"),
                 QStringLiteral("例子：已经存在项目名称 砾栈科技-登录，假设这个项目不来码。\r\n\r\n"
                                "重新申请一个新的项目名称：\r\n\r\n项目名称填：砾栈科技-登录1\r\n\r\n"
                                "短信模版填：【砾栈科技】您的验证码为：8899（10分钟内有效），助您一臂之力。"
                                "\r\n\r\n申请通过后，返回接收短信界面，搜索 砾栈科技-登录1 ，开始接码"),
                 this));
    root->addWidget(
        makeNote(QStringLiteral("透明标签5"),
                 QStringLiteral("注意：平台项目都是由用户自己申请的，项目是否能正常使用→是未知的，"
                                "收不到码的用户可以重新申请新的项目名称。"),
                 this));
    root->addWidget(
        makeNote(QStringLiteral("透明标签4"), QStringLiteral("项目名称示范：砾栈科技-登录"), this));
    root->addWidget(
        makeNote(QStringLiteral("透明标签3"),
                 QStringLiteral("注意：项目自动审核，不需要客服人工操作，自动审核最长不会超过30秒。"), this));
    root->addLayout(choices);
    root->addWidget(forms);
    ui::scrollWhenTaller(this);
    resize(560, 600);
}

}  // namespace projects
