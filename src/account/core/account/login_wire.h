#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace account {

// The refusal message for a user name and password about to be sent (spaces already removed), or
// nothing when both may be sent. Checks run in a fixed order; lengths count GBK bytes.
std::optional<QString> checkCredentials(const QString& userName, const QString& password);

struct LoginReply {
    bool accepted = false;  // at least 11 fields
    QString balance, inviteBalance, securityQuestion, contactQq, realName, alipayAccount, announcement;
    bool merchant = false;  // field 11 is "商户"
};

LoginReply parseLoginReply(const QString& answer);

}  // namespace account
