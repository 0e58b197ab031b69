#include "receive/number_row.h"

#include "kernel/api.h"
#include "net/text_routines.h"

namespace receive {

QString numberRequestUrl(const QString& address, const QString& path, const QString& projectId,
                         const QString& number) {
    return kernel::apiUrl(address, path,
                          {{QStringLiteral("id"), projectId}, {QStringLiteral("phone"), number}});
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

bool saysNoNumbersLeft(const QString& reply) {
    return reply.contains(QStringLiteral("可用号码")) || reply.contains(QStringLiteral("暂无卡商有可用卡"));
}

QStringList newRowCells(const RentReply& reply, const QString& projectId, const QDateTime& rentedAt) {
    QStringList cells(kNumberColumns);
    cells[1] = reply.number;
    cells[4] = kStatusReading;
    cells[6] = dateTimeText(rentedAt);
    cells[7] = projectId;
    cells[9] = reply.channel;
    cells[10] = reply.price;
    return cells;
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
