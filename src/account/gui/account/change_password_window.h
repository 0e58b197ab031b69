#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace account {

// "修改密码": the security answer proves the user; the new password twice.
class ChangePasswordWindow : public QDialog {
    Q_OBJECT
public:
    explicit ChangePasswordWindow(QWidget* parent = nullptr);

    QComboBox* question;      // 组合框_修改密码_安全问题
    QLineEdit* answer;        // 编辑框_修改密码_安全答案
    QLineEdit* newPassword;   // 编辑框_修改密码_新密码
    QLineEdit* confirmation;  // 编辑框_修改密码_确认码
    QPushButton* save;        // 按钮_修改密码_保存
};

}  // namespace account
