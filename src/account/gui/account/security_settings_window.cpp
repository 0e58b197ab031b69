#include "account/security_settings_window.h"

#include "ui/form_layout.h"
#include "ui/widgets.h"

namespace account {

SecuritySettingsWindow::SecuritySettingsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SecuritySettingsWindow"));
    setWindowTitle(QStringLiteral("安全设置"));
    setModal(true);
    oldQuestion = ui::makeCombo(QStringLiteral("组合框_修改安全信息_旧问题"), this);
    oldAnswer = ui::makeEdit(QStringLiteral("编辑框_修改安全信息_旧答案"), this);
    newQuestion = ui::makeCombo(QStringLiteral("组合框_修改安全信息_新问题"), this);
    newAnswer = ui::makeEdit(QStringLiteral("编辑框_修改安全信息_新答案"), this);
    save = ui::makeButton(QStringLiteral("按钮_修改安全信息_保存"), QStringLiteral("确定"), this);
    ui::layOutForm(this,
               {{QStringLiteral("旧问题："), oldQuestion},
                {QStringLiteral("旧答案："), oldAnswer},
                {QStringLiteral("新问题："), newQuestion},
                {QStringLiteral("新答案："), newAnswer}},
               save);
}

}  // namespace account
