#include "ui/security_settings_window.h"

#include "ui/form_layout.h"
#include "ui/widgets.h"

namespace ui {

SecuritySettingsWindow::SecuritySettingsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SecuritySettingsWindow"));
    setWindowTitle(QStringLiteral("安全设置"));
    setModal(true);
    oldQuestion = makeCombo(QStringLiteral("组合框_修改安全信息_旧问题"), this);
    oldAnswer = makeEdit(QStringLiteral("编辑框_修改安全信息_旧答案"), this);
    newQuestion = makeCombo(QStringLiteral("组合框_修改安全信息_新问题"), this);
    newAnswer = makeEdit(QStringLiteral("编辑框_修改安全信息_新答案"), this);
    save = makeButton(QStringLiteral("按钮_修改安全信息_保存"), QStringLiteral("确定"), this);
    layOutForm(this,
               {{QStringLiteral("旧问题："), oldQuestion},
                {QStringLiteral("旧答案："), oldAnswer},
                {QStringLiteral("新问题："), newQuestion},
                {QStringLiteral("新答案："), newAnswer}},
               save);
}

}  // namespace ui
