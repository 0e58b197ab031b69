#include "ui/register_window.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "ui/form_layout.h"
#include "ui/widgets.h"

namespace ui {

RegisterWindow::RegisterWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RegisterWindow"));
    setWindowTitle(QStringLiteral("注册用户"));
    setModal(true);

    userName = makeEdit(QStringLiteral("编辑框_用户名"), this);
    password = makeEdit(QStringLiteral("编辑框_密码"), this);
    password->setEchoMode(QLineEdit::Password);
    confirmation = makeEdit(QStringLiteral("编辑框_确认密码"), this);
    confirmation->setEchoMode(QLineEdit::Password);
    question = makeCombo(QStringLiteral("组合框_安全问题"), this);
    answer = makeEdit(QStringLiteral("编辑框_安全答案"), this);
    qq = makeEdit(QStringLiteral("编辑框_联系QQ"), this);
    // A QQ number goes into the request as typed: digits only (spaces are removed before the checks).
    qq->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), qq));
    realName = makeEdit(QStringLiteral("编辑框_真实姓名"), this);
    alipay = makeEdit(QStringLiteral("编辑框_支付宝"), this);
    referrer = makeEdit(QStringLiteral("编辑框_推荐人ID"), this);
    submit = makeButton(QStringLiteral("按钮_注册"), QStringLiteral("注册用户"), this);
    submit->setDefault(true);

    layOutForm(this,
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

}  // namespace ui
