#include "receive/poll_wire.h"

#include "net/text_routines.h"
#include "receive/rent_wire.h"

namespace receive {
namespace {
const QString kLastCodeTimeMarker = QStringLiteral("手机号码最后回码时间");
}

bool isPolledProject(const QString& projectId) {
    return !projectId.isEmpty() && projectNumber(projectId) >= 1000;
}

FetchReply parseFetchReply(const QString& reply) {
    FetchReply r;
    if (reply.contains(kLastCodeTimeMarker)) {
        r.hasLastCodeTime = true;
        r.lastCodeTime = lastCodeTimeText(
            net::textBetween(reply, QStringLiteral("手机号码最后回码时间："), QStringLiteral("]")));
    }
    const QStringList fields = net::splitFields(reply, QStringLiteral("|"));
    if (fields.size() >= 3 && fields[0] == QLatin1String("1")) {
        r.hasSms = true;
        r.sms = fields[2];
        // Further fields belong to the SMS (it may hold "|") unless they carry the last-code time.
        for (qsizetype i = 3; i < fields.size(); ++i) {
            if (fields[i].contains(kLastCodeTimeMarker)) break;
            r.sms += QLatin1Char('|') + fields[i];
        }
    }
    return r;
}

QString lastCodeTimeText(const QString& platformText) {
    if (!platformText.contains(QStringLiteral("年"))) return platformText;
    QString t = platformText;
    t.replace(QStringLiteral("年"), QStringLiteral("-"))
        .replace(QStringLiteral("月"), QStringLiteral("-"))
        .replace(QStringLiteral("日"), QStringLiteral(" "))
        .replace(QStringLiteral("时"), QStringLiteral(":"))
        .replace(QStringLiteral("分"), QStringLiteral(":"))
        .remove(QStringLiteral("秒"));
    return t;
}

ReRentReply parseReRentReply(const QString& reply) {
    ReRentReply r;
    const QStringList fields = net::splitFields(reply, QStringLiteral("|"));
    r.fieldCount = static_cast<int>(fields.size());
    r.ok = fields.size() >= 2 && fields[0] == QLatin1String("1") && !fields[1].isEmpty();
    if (r.ok) r.number = fields[1];
    return r;
}

QString smsLogLine(bool multipleReceive, int rowNumber, const QString& number, const QString& sms) {
    const QString body =
        QStringLiteral("已取回短信[") + number + QStringLiteral("]") + net::shownText(sms) + QStringLiteral("\r\n");
    if (!multipleReceive) return body;
    return QStringLiteral("第:") + QString::number(rowNumber) + QStringLiteral("个") + body;
}

}  // namespace receive
