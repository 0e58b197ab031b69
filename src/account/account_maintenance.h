#pragma once

#include <QObject>
#include <functional>

#include "account/maintenance_rules.h"
#include "kernel/platform_access.h"
#include "kernel/tasks.h"

class QWidget;

namespace ui {
class ChangePasswordWindow;
class PersonalInfoWindow;
class SecuritySettingsWindow;
}  // namespace ui

namespace account {

// Reports a profile value the platform accepted; the caller keeps the account state.
using ProfileChanged = std::function<void(ProfileField field, const QString& value)>;

// The save button of ChangePasswordWindow. A changed password is not reported: the user logs in again.
class ChangePassword : public QObject {
    Q_OBJECT
public:
    ChangePassword(ui::ChangePasswordWindow* window, kernel::PlatformAccess access, const Profile& profile);
    void save();

private:
    ui::ChangePasswordWindow* window_;
    kernel::PlatformAccess access_;
    kernel::Tasks tasks_{this};
};

// The save button of PersonalInfoWindow.
class PersonalInfo : public QObject {
    Q_OBJECT
public:
    PersonalInfo(ui::PersonalInfoWindow* window, kernel::PlatformAccess access, const Profile& profile,
                 ProfileChanged changed);
    void save();

private:
    ui::PersonalInfoWindow* window_;
    kernel::PlatformAccess access_;
    ProfileChanged changed_;
    kernel::Tasks tasks_{this};
};

// The save button of SecuritySettingsWindow.
class SecuritySettings : public QObject {
    Q_OBJECT
public:
    SecuritySettings(ui::SecuritySettingsWindow* window, kernel::PlatformAccess access,
                     const Profile& profile, ProfileChanged changed);
    void save();

private:
    ui::SecuritySettingsWindow* window_;
    kernel::PlatformAccess access_;
    ProfileChanged changed_;
    kernel::Tasks tasks_{this};
};

// Open each window modally and return when it is closed.
void openChangePassword(QWidget* parent, const kernel::PlatformAccess& access, const Profile& profile);
void openPersonalInfo(QWidget* parent, const kernel::PlatformAccess& access, const Profile& profile,
                      ProfileChanged changed);
void openSecuritySettings(QWidget* parent, const kernel::PlatformAccess& access, const Profile& profile,
                          ProfileChanged changed);

}  // namespace account
