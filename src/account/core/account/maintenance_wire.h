#pragma once

#include <QString>
#include <optional>

#include "kernel/platform_access.h"

namespace account {

// The account's profile as the maintenance windows show it and change it.
struct Profile {
    QString securityQuestion, contactQq, realName, alipayAccount;
};

// A profile value the platform accepted a change of.
enum class ProfileField { SecurityQuestion, ContactQq, RealName, AlipayAccount };

// Change password: texts already trimmed.
struct PasswordChange {
    QString answer, newPassword, confirmation;
};
std::optional<QString> checkPasswordChange(const PasswordChange& form);
QString passwordChangeUrl(const kernel::PlatformAccess& access, const PasswordChange& form);

// Personal information: texts already trimmed.
struct PersonalInfoChange {
    QString answer, qq, realName, alipayAccount;
};
std::optional<QString> checkPersonalInfoChange(const PersonalInfoChange& form);
// The request, or nothing when the QQ is not a number (whatever checked it before).
std::optional<QString> personalInfoChangeUrl(const kernel::PlatformAccess& access,
                                             const PersonalInfoChange& form);

// Security question and answer: texts already trimmed.
struct SecurityChange {
    QString oldAnswer, newQuestion, newAnswer;
};
std::optional<QString> checkSecurityChange(const SecurityChange& form);
QString securityChangeUrl(const kernel::PlatformAccess& access, const SecurityChange& form);

// The three changes succeed when the answer says "成功".
bool changeSucceeded(const QString& answer);

}  // namespace account
