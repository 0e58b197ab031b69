#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace account {

// "注册用户": the new account's name, password, security question and the payout data.
class RegisterWindow : public QDialog {
    Q_OBJECT
public:
    explicit RegisterWindow(QWidget* parent = nullptr);

    QLineEdit* userName;      // 编辑框_用户名
    QLineEdit* password;      // 编辑框_密码
    QLineEdit* confirmation;  // 编辑框_确认密码
    QComboBox* question;      // 组合框_安全问题
    QLineEdit* answer;        // 编辑框_安全答案
    QLineEdit* qq;            // 编辑框_联系QQ
    QLineEdit* realName;      // 编辑框_真实姓名
    QLineEdit* alipay;        // 编辑框_支付宝
    QLineEdit* referrer;      // 编辑框_推荐人ID
    QPushButton* submit;      // 按钮_注册
};

}  // namespace account
