#pragma once

#include <QObject>
#include <functional>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"

class QWidget;

namespace account {
class RegisterWindow;
}  // namespace account

namespace account {

// Hands the accepted account's name and password to the login window.
using Registered = std::function<void(const QString& userName, const QString& password)>;

// The register button: the form without spaces, the checks, one "/ZC/" request as a workflow and
// the platform's answer; on "注册成功" the credentials go to `registered` and the window closes.
class Registration : public QObject {
    Q_OBJECT
public:
    Registration(account::RegisterWindow* window, kernel::PlatformAccess access, Registered registered,
                 std::function<QString()> diskSerial = {});

    void submit();

private:
    account::RegisterWindow* window_;
    kernel::PlatformAccess access_;
    Registered registered_;
    std::function<QString()> diskSerial_;
};

// Opens RegisterWindow modally and returns when it is closed.
void openRegistration(QWidget* parent, const kernel::PlatformAccess& access, Registered registered);

}  // namespace account
