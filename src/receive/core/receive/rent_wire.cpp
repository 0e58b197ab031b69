#include "receive/rent_wire.h"

#include <QRegularExpression>
#include <cmath>

#include "net/text_routines.h"

namespace receive {

QString numberRequestUrl(const kernel::PlatformAccess& access, const QString& address, const QString& path,
                         const QString& projectId, const QString& number) {
    if (net::holdsRequestSeparator(projectId) || net::holdsRequestSeparator(number)) return {};
    return access.url(address, path, {{QStringLiteral("id"), projectId}, {QStringLiteral("phone"), number}});
}

RentReply parseRentReply(const QString& reply) {
    RentReply r;
    const QStringList fields = net::splitFields(reply, QStringLiteral("|"));
    r.answered = !fields.isEmpty();
    if (!r.answered) return r;
    r.refused = fields[0] != QLatin1String("1");
    if (r.refused) return r;
    // A "1" without a number carries nothing to watch: it counts as a failed attempt.
    r.number = fields.value(1);
    r.ok = !r.number.isEmpty();
    if (fields.size() >= 4) r.price = fields[3];
    if (reply.contains(QStringLiteral("通道1"))) r.channel = QStringLiteral("通道1");
    if (reply.contains(QStringLiteral("通道3"))) r.channel = QStringLiteral("通道3");
    return r;
}

Rental newRental(const RentReply& reply, const QString& projectId, const QDateTime& rentedAt) {
    Rental r;
    r.channel = 1;
    r.number = reply.number;
    r.rentedAt = rentedAt;
    r.projectRef = projectId;
    r.line = reply.channel;
    r.price = reply.price;
    return r;
}

QString projectIdOf(const QString& itemText) {
    return net::textBetween(itemText, QStringLiteral("["), QStringLiteral("]"));
}

int projectNumber(const QString& projectId) {
    bool ok = false;
    const int value = projectId.trimmed().toInt(&ok);
    return ok ? value : 0;
}

}  // namespace receive
