#include "ui/personal_info_window.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "ui/form_layout.h"
#include "ui/widgets.h"

namespace ui {

PersonalInfoWindow::PersonalInfoWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PersonalInfoWindow"));
    setWindowTitle(QStringLiteral("个人信息"));
    setModal(true);
    question = makeCombo(QStringLiteral("组合框_修改个人资料_安全问题"), this);
    answer = makeEdit(QStringLiteral("编辑框_修改个人资_安全答案"), this);
    qq = makeEdit(QStringLiteral("编辑框_修改个人资_联系QQ"), this);
    // A QQ number goes into the request as typed: digits only (spaces are removed before the checks).
    qq->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), qq));
    realName = makeEdit(QStringLiteral("编辑框_修改个人资_真实姓名"), this);
    alipay = makeEdit(QStringLiteral("编辑框_修改个人资_支付宝"), this);
    save = makeButton(QStringLiteral("按钮_修改个人资_保存"), QStringLiteral("确定"), this);
    layOutForm(this,
               {{QStringLiteral("安全问题："), question},
                {QStringLiteral("安全答案："), answer},
                {QStringLiteral("联系QQ："), qq},
                {QStringLiteral("真实姓名："), realName},
                {QStringLiteral("支付宝："), alipay}},
               save);
}

}  // namespace ui
