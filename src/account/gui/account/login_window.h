#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace ui {
class LinkLabel;
}  // namespace ui

namespace account {


// The start window: account, password, agreement box, line selection and the registration and web links.
class LoginWindow : public QWidget {
    Q_OBJECT
public:
    explicit LoginWindow(QWidget* parent = nullptr);

    QLineEdit* userNameEdit;      // 编辑框_登录用户名
    QLineEdit* passwordEdit;      // 编辑框_登录密码
    QPushButton* loginButton;     // 按钮_登录
    QCheckBox* agreementBox;      // 选择框_我已经阅读并同意
    ui::LinkLabel* agreementLink;     // 透明标签3
    QComboBox* lineCombo;         // 组合框1
    QPushButton* registerButton;  // 按钮_注册账号
    ui::LinkLabel* registerLink;      // 透明标签4
    ui::LinkLabel* webVersionLink;    // 透明标签_网页版
    QTimer* housekeepingTimer;    // 时钟1
    QLabel* startupStatus;        // shown while the window connects to the platform
    QPushButton* retryButton;     // 按钮_重试: shown when start-up reached no server
    QLabel* keyringNotice;        // 标签_钥匙环: shown when the desktop's keyring cannot be used

    // Disables every control while start-up runs and shows `status`; an empty status enables them again.
    void setStartupBusy(const QString& status);
    // Start-up reached nothing: every control stays disabled but "重试", which gets the keyboard, and
    // `status` says why.
    void setStartupFailed(const QString& status);

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace account
