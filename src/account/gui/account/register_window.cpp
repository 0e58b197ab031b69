#include "account/register_window.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "ui/form_layout.h"
#include "ui/widgets.h"

namespace account {

RegisterWindow::RegisterWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RegisterWindow"));
    setWindowTitle(QStringLiteral("注册用户"));
    setModal(true);

    userName = ui::makeEdit(QStringLiteral("编辑框_用户名"), this);
    password = ui::makeEdit(QStringLiteral("编辑框_密码"), this);
    password->setEchoMode(QLineEdit::Password);
    confirmation = ui::makeEdit(QStringLiteral("编辑框_确认密码"), this);
    confirmation->setEchoMode(QLineEdit::Password);
    question = ui::makeCombo(QStringLiteral("组合框_安全问题"), this);
    answer = ui::makeEdit(QStringLiteral("编辑框_安全答案"), this);
    qq = ui::makeEdit(QStringLiteral("编辑框_联系QQ"), this);
    // A QQ number goes into the request as typed: digits only (spaces are removed before the checks).
    qq->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), qq));
    realName = ui::makeEdit(QStringLiteral("编辑框_真实姓名"), this);
    alipay = ui::makeEdit(QStringLiteral("编辑框_支付宝"), this);
    referrer = ui::makeEdit(QStringLiteral("编辑框_推荐人ID"), this);
    submit = ui::makeButton(QStringLiteral("按钮_注册"), QStringLiteral("注册用户"), this);
    submit->setDefault(true);

    ui::layOutForm(this,
               {{QStringLiteral("用户名："), userName},
                {QStringLiteral("密  码："), password},
                {QStringLiteral("确认密码："), confirmation},
                {QStringLiteral("安全问题："), question},
                {QStringLiteral("安全答案："), answer},
                {QStringLiteral("联系QQ："), qq},
                {QStringLiteral("真实姓名："), realName},
                {QStringLiteral("支付宝："), alipay},
                {QStringLiteral("推荐人："), referrer}},
               submit);
}

}  // namespace account
