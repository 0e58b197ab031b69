#include "account/change_password_window.h"

#include "ui/form_layout.h"
#include "ui/widgets.h"

namespace account {

ChangePasswordWindow::ChangePasswordWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ChangePasswordWindow"));
    setWindowTitle(QStringLiteral("修改密码"));
    setModal(true);
    question = ui::makeCombo(QStringLiteral("组合框_修改密码_安全问题"), this);
    answer = ui::makeEdit(QStringLiteral("编辑框_修改密码_安全答案"), this);
    newPassword = ui::makeEdit(QStringLiteral("编辑框_修改密码_新密码"), this);
    newPassword->setEchoMode(QLineEdit::Password);
    confirmation = ui::makeEdit(QStringLiteral("编辑框_修改密码_确认码"), this);
    confirmation->setEchoMode(QLineEdit::Password);
    save = ui::makeButton(QStringLiteral("按钮_修改密码_保存"), QStringLiteral("确定"), this);
    ui::layOutForm(this,
               {{QStringLiteral("安全问题："), question},
                {QStringLiteral("安全答案："), answer},
                {QStringLiteral("新密码："), newPassword},
                {QStringLiteral("确认码："), confirmation}},
               save);
}

}  // namespace account
