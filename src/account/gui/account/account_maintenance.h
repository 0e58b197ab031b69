#pragma once

#include <QObject>
#include <functional>

#include "account/maintenance_wire.h"
#include "kernel/platform_access.h"
#include "kernel/tasks.h"

class QWidget;

namespace account {
class ChangePasswordWindow;
class PersonalInfoWindow;
class SecuritySettingsWindow;
}  // namespace account

namespace account {

// Reports a profile value the platform accepted; the caller keeps the account state.
using ProfileChanged = std::function<void(ProfileField field, const QString& value)>;

// Reports the password the platform accepted in a change.
using PasswordChanged = std::function<void(const QString& newPassword)>;

// The save button of ChangePasswordWindow. After an accepted change the window closes and the new
// password is reported; the caller takes the client back to the login window with it.
class ChangePassword : public QObject {
    Q_OBJECT
public:
    ChangePassword(account::ChangePasswordWindow* window, kernel::PlatformAccess access, const Profile& profile,
                   PasswordChanged changed = {});
    void save();

private:
    account::ChangePasswordWindow* window_;
    kernel::PlatformAccess access_;
    PasswordChanged changed_;
    kernel::Tasks tasks_{this};
};

// The save button of PersonalInfoWindow.
class PersonalInfo : public QObject {
    Q_OBJECT
public:
    PersonalInfo(account::PersonalInfoWindow* window, kernel::PlatformAccess access, const Profile& profile,
                 ProfileChanged changed);
    void save();

private:
    account::PersonalInfoWindow* window_;
    kernel::PlatformAccess access_;
    ProfileChanged changed_;
    kernel::Tasks tasks_{this};
};

// The save button of SecuritySettingsWindow.
class SecuritySettings : public QObject {
    Q_OBJECT
public:
    SecuritySettings(account::SecuritySettingsWindow* window, kernel::PlatformAccess access,
                     const Profile& profile, ProfileChanged changed);
    void save();

private:
    account::SecuritySettingsWindow* window_;
    kernel::PlatformAccess access_;
    ProfileChanged changed_;
    kernel::Tasks tasks_{this};
};

// Open each window modally and return when it is closed.
void openChangePassword(QWidget* parent, const kernel::PlatformAccess& access, const Profile& profile,
                        PasswordChanged changed = {});
void openPersonalInfo(QWidget* parent, const kernel::PlatformAccess& access, const Profile& profile,
                      ProfileChanged changed);
void openSecuritySettings(QWidget* parent, const kernel::PlatformAccess& access, const Profile& profile,
                          ProfileChanged changed);

}  // namespace account
