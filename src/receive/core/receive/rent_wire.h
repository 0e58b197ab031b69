#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "kernel/date_time_text.h"
#include "kernel/platform_access.h"
#include "receive/rental.h"

// The rented-number row of the receive lists and the texts it is built from.
namespace receive {

inline const QString kStatusReading = QStringLiteral("读取中");
inline const QString kStatusArrived = QStringLiteral("短信已达到");
inline const QString kStatusStopped = QStringLiteral("已停止获取10分钟内未取到短信");
inline const QString kStatusReuseFailed = QStringLiteral("号码再次使用失败");
inline const QString kStatusReleaseFailed = QStringLiteral("释放失败");

// A rent reply split at "|": ok when field 1 is "1" and a number follows.
struct RentReply {
    bool answered = false;  // the reply had at least one field
    bool refused = false;   // field 1 is not "1": the reply is the platform's message
    bool ok = false;
    QString number;
    QString price;    // field 4, when present
    QString channel;  // "通道3" wins over "通道1"; "" when the reply names neither
};
RentReply parseRentReply(const QString& reply);

// A request about one number: address, path, the account, then "&id=" project and "&phone=" number;
// "" (no request) when either holds a request separator.
QString numberRequestUrl(const kernel::PlatformAccess& access, const QString& address, const QString& path,
                         const QString& projectId, const QString& number);

// A freshly rented channel-1 number; the list numbers it and gives it its key.
Rental newRental(const RentReply& reply, const QString& projectId, const QDateTime& rentedAt);

// The project id of a favourite's item text ("[1003]名称 …"): the text between "[" and "]".
QString projectIdOf(const QString& itemText);
// Its integer value, 0 when it is not a number.
int projectNumber(const QString& projectId);

// The acquisition time as stored in a row (the shared date-time text).
using kernel::dateTimeText;
using kernel::elapsedSeconds;
using kernel::parseDateTimeText;

}  // namespace receive
