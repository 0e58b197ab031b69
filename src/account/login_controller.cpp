#include "account/login_controller.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "account/login_rules.h"
#include "account/remembered_login.h"
#include "kernel/waiting.h"
#include "net/api_url.h"
#include "net/endpoints.h"
#include "net/text_routines.h"
#include "ui/login_window.h"
#include "ui/message_box.h"

namespace account {

LoginController::LoginController(ui::LoginWindow* window, LoginHooks hooks)
    : QObject(window), window_(window), hooks_(std::move(hooks)) {
    connect(window_->loginButton, &QPushButton::clicked, this, &LoginController::login);
}

void LoginController::login() {
    QPointer<ui::LoginWindow> window(window_);
    window_->loginButton->setEnabled(false);
    // Enabled again on every way out.
    struct Reenable {
        QPointer<QPushButton> button;
        ~Reenable() {
            if (button) button->setEnabled(true);
        }
    } reenable{window_->loginButton};

    if (!window_->agreementBox->isChecked()) {
        ui::showMessage(QStringLiteral("请先阅读协议内容，同意后方可使用！"));
        return;
    }
    const QString user = net::removeSpaces(window_->userNameEdit->text());
    const QString password = net::removeSpaces(window_->passwordEdit->text());
    window_->userNameEdit->setText(user);
    window_->passwordEdit->setText(password);
    if (const auto refusal = checkCredentials(user, password)) {
        ui::showMessage(*refusal, ui::MsgIcon::Question);
        return;
    }

    const LoginContext context = hooks_.context ? hooks_.context() : LoginContext{};
    // The window says what it is doing while the request runs; its controls wait meanwhile.
    window_->setStartupBusy(QStringLiteral("正在登录…"));
    const net::TextAnswer answer =
        kernel::fetchAnswer(net::buildApiUrl(context.signAddress, net::endpoint(net::Api::SignIn).path, user, password));
    if (!window) return;  // the window was closed while the request ran
    window_->setStartupBusy({});
    const LoginReply reply = parseLoginReply(answer.text);
    if (!reply.accepted) {
        ui::showMessage(net::answerForUser(answer), ui::MsgIcon::Question);
        return;
    }
    if (hooks_.accepted) {
        hooks_.accepted({user,
                         password,
                         {reply.balance, reply.inviteBalance, reply.announcement, reply.securityQuestion,
                          reply.contactQq, reply.realName, reply.alipayAccount}});
    }
    if (reply.merchant) {
        ui::showMessage(QStringLiteral("商户帐号禁止登录用户端"), ui::MsgIcon::Question);
        return;
    }
    writeRememberedLogin(context.storeDir, user, password);

    window_->housekeepingTimer->stop();
    kernel::delayPumping(200);
    if (!window) return;
    if (!context.loginNotice.isEmpty())
        ui::showMessage(context.loginNotice, ui::MsgIcon::None, ui::MsgButtons::Ok,
                        QStringLiteral("重要提示！"));
    if (hooks_.openMainWindow) hooks_.openMainWindow();
}

}  // namespace account
