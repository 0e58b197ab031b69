#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace account {

// True when every character of the user name, lower-cased, is a digit, an English letter, "@" or ".".
bool isUserNameText(const QString& userName);

// The refusal message for a user name and password about to be sent (spaces already removed), or
// nothing when both may be sent. Checks run in a fixed order; lengths count GBK bytes. The password has
// no character restriction but one: a password holding "&" cannot reach the platform whole (it would be
// cut there), so it is refused with a word on changing it on the web (net::TypedKind::LoginPassword).
std::optional<QString> checkCredentials(const QString& userName, const QString& password);

// The sign-in request, or nothing when the user name or the password would not reach the platform as
// typed (whatever checked them before).
std::optional<QString> signInUrl(const QString& signAddress, const QString& userName, const QString& password);

struct LoginReply {
    bool accepted = false;  // at least 11 fields
    QString balance, inviteBalance, securityQuestion, contactQq, realName, alipayAccount, announcement;
    bool merchant = false;  // field 11 is "商户"
};

LoginReply parseLoginReply(const QString& answer);

}  // namespace account
