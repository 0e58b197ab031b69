#include "account/login_controller.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "account/login_wire.h"
#include "account/remembered_login.h"
#include "kernel/tasks.h"
#include "net/http_request.h"
#include "net/text_routines.h"
#include "ui/ask.h"
#include "account/login_window.h"
#include "ui/message_box.h"

namespace account {

LoginController::LoginController(account::LoginWindow* window, LoginHooks hooks)
    : QObject(window), window_(window), hooks_(std::move(hooks)) {
    connect(window_->loginButton, &QPushButton::clicked, this, &LoginController::login);
}

void LoginController::login() {
    window_->loginButton->setEnabled(false);
    // Back on every way out of the checks; a started login brings it back when its workflow ends.
    const QPointer<QPushButton> button(window_->loginButton);
    const auto refuse = [button](const QString& text, ui::MsgIcon icon) {
        ui::showMessage(text, icon);
        if (button) button->setEnabled(true);
    };
    if (!window_->agreementBox->isChecked()) {
        refuse(QStringLiteral("请先阅读协议内容，同意后方可使用！"), ui::MsgIcon::None);
        return;
    }
    const QString user = net::removeSpaces(window_->userNameEdit->text());
    const QString password = net::removeSpaces(window_->passwordEdit->text());
    window_->userNameEdit->setText(user);
    window_->passwordEdit->setText(password);
    if (const auto refusal = checkCredentials(user, password)) {
        refuse(*refusal, ui::MsgIcon::Question);
        return;
    }

    const LoginContext context = hooks_.context ? hooks_.context() : LoginContext{};
    const std::optional<QString> url = signInUrl(context.signAddress, user, password);
    if (!url) {  // checkCredentials let both pass, so this is not reached
        refuse(QStringLiteral("用户名不支持中文或字符"), ui::MsgIcon::Question);
        return;
    }
    // The window says what it is doing while the request runs; its controls wait meanwhile.
    window_->setStartupBusy(QStringLiteral("正在登录…"));
    Attempt attempt{*url, user, password, context};
    tasks_.start(signIn(QPointer<LoginController>(this), std::move(attempt)), [button] {
        if (button) button->setEnabled(true);
    });
}

kernel::Work<void> LoginController::signIn(QPointer<LoginController> controller, Attempt attempt) {
    const net::TextAnswer answer = co_await net::getAnswer(attempt.url);
    // The workflow ends here if the window was closed while the request ran.
    co_await kernel::onGui(controller, [](LoginController& c) { c.window_->setStartupBusy({}); });
    const LoginReply reply = parseLoginReply(answer.text);
    if (!reply.accepted) {
        co_await ui::askReply(net::answerForUser(answer));
        co_return;
    }
    // Named, not a temporary of the co_await expression: the compiler in use destroys the captures of
    // such a temporary twice.
    const auto accept = [attempt, reply](LoginController& c) { c.accept(attempt, reply); };
    co_await kernel::onGui(controller, accept);
    if (reply.merchant) {
        co_await ui::ask(QStringLiteral("商户帐号禁止登录用户端"), ui::MsgIcon::Question);
        co_return;
    }
    co_await kernel::pause(200);
    // Ends here if the window was closed during the pause.
    co_await kernel::onGui(controller, [](LoginController&) {});
    if (!attempt.context.loginNotice.isEmpty())
        co_await ui::ask(attempt.context.loginNotice, ui::MsgIcon::None, ui::MsgButtons::Ok,
                         QStringLiteral("重要提示！"));
    co_await kernel::onGui(controller, [](LoginController& c) {
        if (c.hooks_.openMainWindow) c.hooks_.openMainWindow();
    });
}

void LoginController::accept(const Attempt& attempt, const LoginReply& reply) {
    if (hooks_.accepted) {
        hooks_.accepted({attempt.user,
                         attempt.password,
                         {reply.balance, reply.inviteBalance, reply.announcement, reply.securityQuestion,
                          reply.contactQq, reply.realName, reply.alipayAccount}});
    }
    // A merchant account is refused right after; nothing of it is remembered.
    if (reply.merchant) return;
    rememberLogin(attempt.context.storeDir, attempt.user, attempt.password,
                  [tell = hooks_.tell, storeDir = attempt.context.storeDir](bool inKeyring) {
                      if (!inKeyring && tell) tell(passwordSealedText(storeDir));
                  });
    window_->housekeepingTimer->stop();
}

}  // namespace account
