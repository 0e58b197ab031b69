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

// Each window's checks end with the rule for typed text over the boxes it sends as typed (answers,
// name, Alipay account, question as values; the new password and its confirmation as passwords, so a
// password the login could not send as chosen is refused here). Each request builder gives nothing for a
// form that rule refuses, whatever checked it before.

// Change password: texts already trimmed.
struct PasswordChange {
    QString answer, newPassword, confirmation;
};
std::optional<QString> checkPasswordChange(const PasswordChange& form);
std::optional<QString> passwordChangeUrl(const kernel::PlatformAccess& access, const PasswordChange& form);

// Personal information: texts already trimmed.
struct PersonalInfoChange {
    QString answer, qq, realName, alipayAccount;
};
std::optional<QString> checkPersonalInfoChange(const PersonalInfoChange& form);
// The request, or nothing when the QQ is not a number or a box is refused.
std::optional<QString> personalInfoChangeUrl(const kernel::PlatformAccess& access,
                                             const PersonalInfoChange& form);

// Security question and answer: texts already trimmed.
struct SecurityChange {
    QString oldAnswer, newQuestion, newAnswer;
};
std::optional<QString> checkSecurityChange(const SecurityChange& form);
std::optional<QString> securityChangeUrl(const kernel::PlatformAccess& access, const SecurityChange& form);

// The three changes succeed when the answer says "成功".
bool changeSucceeded(const QString& answer);

}  // namespace account
