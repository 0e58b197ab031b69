#pragma once

#include <QString>
#include <QStringList>

#include "kernel/platform_access.h"
#include "receive/rental.h"

// Receive channels 2 and 3: their requests, the replies they read by markers and the decisions their
// renting and polling take, free of any list or widget. Both differ from channel 1 in the same places;
// `Channel23` says which of the two is meant.
namespace receive {

enum class Channel23 { Two, Three };

inline const QString kNoRestriction = QStringLiteral("不限制");
inline const QString kSpecifiedNumberEmpty = QStringLiteral("获取指定号码，手机号码不能为空！");
inline const QString kSpecifiedNumberMalformed =
    QStringLiteral("获取指定号码，手机号码格式不正确，检查一下是否有空格！");
// A rent whose project, offer or filter holds a character that would change the request.
inline const QString kRentValueRefused = QStringLiteral("项目或筛选条件含有不能发送的字符，未取号。");

// Pacing of the pollers and of re-using a number after its SMS.
inline constexpr int kChannel23PassPauseMs = 3500;
inline constexpr int kChannel23ReuseAttempts = 10;
inline constexpr int kChannel23ReusePauseMs = 1000;

// Paths and time-outs (seconds) of one channel; the SMS fetch is channel 1's "/yh_qm/".
struct Channel23Wire {
    QString rentPath;
    QString givenNumberPath;  // renting a typed number, and renting a number again after its SMS
    QString releasePath;
    QString blacklistPath;
    int rentTimeout;
    int givenNumberTimeout;
    int giveBackTimeout;
    int fetchTimeout;
};
const Channel23Wire& wireOf(Channel23 channel);
QString serviceAddress(const kernel::PlatformAccess& access, Channel23 channel);

// The filter controls as the user left them: the combos' texts and the ticked segments in list order.
struct Channel23FilterChoice {
    QString operatorText;
    QString regionText;
    QString cardText;
    QStringList tickedSegments;
};
struct Channel23Filters {
    QString operatorValue;
    QString region;
    QString card;
    QString segments;
};
// A combo's text as sent: "" for "不限制", else the text itself.
QString channel23FilterValue(const QString& itemText);
// The ticked segments joined by "|", without a trailing one ("165|170").
QString channel23SegmentFilter(const QStringList& tickedSegments);
Channel23Filters channel23Filters(const Channel23FilterChoice& choice);

// What a rent asks for. Channel 2: a project (name and id). Channel 3: a card merchant's offer (price,
// the listed name and the uid "id-code").
struct RentTarget {
    bool ok = false;
    QString price;  // channel 3 only
    QString name;
    QString id;
};
// "[" id "]" name " - {价格}：" price; usable when the name is not empty and the id is above 1.
RentTarget channel2Target(const QString& projectItem);
// uid "-[" … "-价格：" price "-在线:" …; usable when the item splits at "-[" into exactly two parts and
// uid, name and price are not empty.
RentTarget channel3Target(const QString& offerItem);

// The message for a typed number that cannot be rented, "" when it can (exactly 11 GBK bytes).
QString specifiedNumberProblem(const QString& number);

// A rent, given-number or rent-again reply: "成功" means success, the number follows `phone":"`.
struct Channel23RentReply {
    bool success = false;
    QString number;
};
Channel23RentReply readChannel23RentReply(const QString& reply);

// The last reply of a re-use run decides: a number renews the row, a reply without "成功" fails it, and
// "成功" without a number leaves the row as it was, so the next pass tries again.
enum class ReuseOutcome { Renewed, Failed, Unchanged };
ReuseOutcome reuseOutcome(const QString& lastReply);

// The project id of a channel-3 uid ("12345-AbC9"): the part before "-" when it splits into exactly two
// parts, else "".
QString bareProjectId(const QString& uid);
// Whether the poller takes a row: a project id of at least 1000, and on channel 3 a price as well.
bool isPolledRow(Channel23 channel, const QString& column7, const QString& priceColumn);
// The values a rent-again sends for a row: channel 3 keeps the whole uid.
RentTarget reuseTarget(Channel23 channel, const QString& column7, const QString& nameColumn,
                       const QString& priceColumn);

// One click rents the count box's number of numbers, at most kMostRentsPerClick; a text that is not a
// number above 0 rents none.
inline constexpr int kMostRentsPerClick = 100;
inline constexpr int kRentPauseMs = 1000;  // between two rents of one click
int rentCountOf(const QString& countText);

// The list's channel number of channel 2 or 3 (2 or 3).
int channelNumber(Channel23 channel);
// A freshly rented number of the channel; the list numbers it and gives it its key.
Rental newChannel23Rental(Channel23 channel, const RentTarget& target, const QString& number,
                          const QDateTime& rentedAt);

// The SMS log gains one line per SMS, in either receive mode.
QString channel23SmsLogLine(const QString& number, const QString& sms);

// Request URLs, all "http://" + address + path + account + the pairs in their order. The rent and
// given-number requests are "" (no request) when a value holds a request separator (a project name may
// hold "/").
QString channel23RentUrl(const kernel::PlatformAccess& access, Channel23 channel, const RentTarget& target,
                         const Channel23Filters& filters, const QString& loopMode);
QString channel23GivenNumberUrl(const kernel::PlatformAccess& access, Channel23 channel,
                                const RentTarget& target, const QString& number);

}  // namespace receive
