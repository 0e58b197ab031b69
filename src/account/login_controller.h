#pragma once

#include <QObject>
#include <functional>

namespace ui {
class LoginWindow;
}

namespace account {

// The login button of the start window: checks, "/sign/", the session, the remembered login and the
// hand-over to the main window.
class LoginController : public QObject {
    Q_OBJECT
public:
    LoginController(ui::LoginWindow* window, std::function<void()> openMainWindow);

    void login();

private:
    ui::LoginWindow* window_;
    std::function<void()> openMainWindow_;
};

}  // namespace account
