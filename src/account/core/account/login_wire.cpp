#include "account/login_wire.h"

#include "net/gbk.h"
#include "net/text_routines.h"

namespace account {

std::optional<QString> checkCredentials(const QString& userName, const QString& password) {
    static const QString allowed = QStringLiteral("0123456789qwertyuiopasdfghjklzxcvbnm@.");
    for (const QChar c : userName) {
        if (c.unicode() > 0x7F || !allowed.contains(c.toLower()))
            return QStringLiteral("用户名不支持中文或字符");
    }
    const qsizetype userBytes = net::gbkLength(userName);
    const qsizetype passwordBytes = net::gbkLength(password);
    if (userBytes < 6) return QStringLiteral("用户名长度少于6位。");
    if (passwordBytes < 6) return QStringLiteral("密码长度少于6位。");
    if (passwordBytes > 16) return QStringLiteral("密码长度大于16位。");
    if (userBytes > 16) return QStringLiteral("用户长度大于16位。");
    return std::nullopt;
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
