#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace account {

// "安全设置": a new security question and answer, proved by the old answer.
class SecuritySettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit SecuritySettingsWindow(QWidget* parent = nullptr);

    QComboBox* oldQuestion;  // 组合框_修改安全信息_旧问题
    QLineEdit* oldAnswer;    // 编辑框_修改安全信息_旧答案
    QComboBox* newQuestion;  // 组合框_修改安全信息_新问题
    QLineEdit* newAnswer;    // 编辑框_修改安全信息_新答案
    QPushButton* save;       // 按钮_修改安全信息_保存
};

}  // namespace account
