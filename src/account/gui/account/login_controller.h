#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "kernel/account_display.h"
#include "kernel/tasks.h"

namespace account {
class LoginWindow;
}  // namespace account

namespace account {

// What the login needs of start-up; read when the button is clicked, because start-up fills it while
// the window already shows.
struct LoginContext {
    QString signAddress;  // the service address of "/sign/"
    QString storeDir;
    QString loginNotice;
};

// An accepted login: the typed account and the figures of the answer.
struct SignedIn {
    QString userName;
    QString password;
    kernel::AccountFigures figures;
};

struct LoginHooks {
    std::function<LoginContext()> context;
    // The platform accepted the account (also a merchant account, which is refused right after).
    std::function<void(const SignedIn&)> accepted;
    std::function<void()> openMainWindow;
    // A line for the user once the login is remembered (where the password is kept when the desktop's
    // keyring could not take it); shown by the window that is open by then.
    std::function<void(const QString& line)> tell;
};

struct LoginReply;

// The login button of the start window: checks, "/sign/", the remembered login and the hand-over to
// the main window. The checks run on the GUI thread when the button is clicked; the request and what
// follows it are one workflow, with the login button disabled until it ends.
class LoginController : public QObject {
    Q_OBJECT
public:
    LoginController(account::LoginWindow* window, LoginHooks hooks);

    void login();

private:
    struct Attempt {
        QString url;
        QString user;
        QString password;
        LoginContext context;
    };
    static kernel::Work<void> signIn(QPointer<LoginController> controller, Attempt attempt);
    void accept(const Attempt& attempt, const LoginReply& reply);

    account::LoginWindow* window_;
    LoginHooks hooks_;
    kernel::Tasks tasks_{this};
};

}  // namespace account
