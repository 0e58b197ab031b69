#include "account/login_wire.h"

#include "net/api_url.h"
#include "net/endpoints.h"
#include "net/gbk.h"
#include "net/text_routines.h"
#include "net/typed_text.h"

namespace account {

bool isUserNameText(const QString& userName) {
    static const QString allowed = QStringLiteral("0123456789qwertyuiopasdfghjklzxcvbnm@.");
    for (const QChar c : userName)
        if (c.unicode() > 0x7F || !allowed.contains(c.toLower())) return false;
    return true;
}

std::optional<QString> checkCredentials(const QString& userName, const QString& password) {
    if (!isUserNameText(userName)) return QStringLiteral("用户名不支持中文或字符");
    const qsizetype userBytes = net::gbkLength(userName);
    const qsizetype passwordBytes = net::gbkLength(password);
    if (userBytes < 6) return QStringLiteral("用户名长度少于6位。");
    if (passwordBytes < 6) return QStringLiteral("密码长度少于6位。");
    if (passwordBytes > 16) return QStringLiteral("密码长度大于16位。");
    if (userBytes > 16) return QStringLiteral("用户长度大于16位。");
    return net::typedTextRefusal({{QStringLiteral("密码"), password, net::TypedKind::LoginPassword}});
}

std::optional<QString> signInUrl(const QString& signAddress, const QString& userName, const QString& password) {
    if (!isUserNameText(userName) || !net::sendsAsTyped(password, net::TypedKind::LoginPassword)) return std::nullopt;
    return net::buildApiUrl(signAddress, net::endpoint(net::Api::SignIn).path, userName, password);
}

LoginReply parseLoginReply(const QString& answer) {
    LoginReply reply;
    const QStringList f = net::splitFields(answer, QStringLiteral("|"));
    if (f.size() < 11) return reply;
    reply.accepted = true;
    reply.balance = f[0];
    reply.inviteBalance = f[1];
    reply.securityQuestion = f[4];
    reply.contactQq = f[5];
    reply.realName = f[6];
    reply.alipayAccount = f[7];
    reply.announcement = f[8];
    reply.merchant = f[10] == QStringLiteral("商户");
    return reply;
}

}  // namespace account
