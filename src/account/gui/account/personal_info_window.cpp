#include "account/personal_info_window.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "ui/form_layout.h"
#include "ui/widgets.h"

namespace account {

PersonalInfoWindow::PersonalInfoWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PersonalInfoWindow"));
    setWindowTitle(QStringLiteral("个人信息"));
    setModal(true);
    question = ui::makeCombo(QStringLiteral("组合框_修改个人资料_安全问题"), this);
    answer = ui::makeEdit(QStringLiteral("编辑框_修改个人资_安全答案"), this);
    qq = ui::makeEdit(QStringLiteral("编辑框_修改个人资_联系QQ"), this);
    // A QQ number goes into the request as typed: digits only (spaces are removed before the checks).
    qq->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), qq));
    realName = ui::makeEdit(QStringLiteral("编辑框_修改个人资_真实姓名"), this);
    alipay = ui::makeEdit(QStringLiteral("编辑框_修改个人资_支付宝"), this);
    save = ui::makeButton(QStringLiteral("按钮_修改个人资_保存"), QStringLiteral("确定"), this);
    ui::layOutForm(this,
               {{QStringLiteral("安全问题："), question},
                {QStringLiteral("安全答案："), answer},
                {QStringLiteral("联系QQ："), qq},
                {QStringLiteral("真实姓名："), realName},
                {QStringLiteral("支付宝："), alipay}},
               save);
}

}  // namespace account
