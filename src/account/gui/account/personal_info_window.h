#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace account {

// "个人信息": contact QQ, holder's name and Alipay account, proved by the security answer.
class PersonalInfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit PersonalInfoWindow(QWidget* parent = nullptr);

    QComboBox* question;  // 组合框_修改个人资料_安全问题
    QLineEdit* answer;    // 编辑框_修改个人资_安全答案
    QLineEdit* qq;        // 编辑框_修改个人资_联系QQ
    QLineEdit* realName;  // 编辑框_修改个人资_真实姓名
    QLineEdit* alipay;    // 编辑框_修改个人资_支付宝
    QPushButton* save;    // 按钮_修改个人资_保存
};

}  // namespace account
