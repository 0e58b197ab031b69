#include "receive/channel23_wire.h"

#include "net/endpoints.h"

#include "net/gbk.h"
#include "net/text_routines.h"
#include "receive/rent_wire.h"
#include "receive/poll_wire.h"

namespace receive {
namespace {
const QString kNameFront = QStringLiteral("]");
const QString kProjectPriceLead = QStringLiteral(" - {价格}：");
const QString kOfferNameFront = QStringLiteral("-[");
const QString kOfferPriceFront = QStringLiteral("-价格：");
const QString kOfferOnlineFront = QStringLiteral("-在线:");
constexpr qsizetype kNumberBytes = 11;

QString param(const char* key) {
    return QString::fromLatin1(key);
}

// Values go into the request unescaped, so none may hold a request separator, whatever its source (a
// typed number, a listed project, an offer or a row). A project name may hold "/" and the like: the
// platform lists such names ("资讯/阅读") and takes them back as they are, behind "&xmmc=".
bool bendsRequest(const RentTarget& target) {
    return net::holdsRequestSeparator(target.price) || net::holdsRequestSeparator(target.id) ||
           net::holdsRequestSeparator(target.name);
}
bool bendsRequest(const Channel23Filters& filters) {
    return net::holdsRequestSeparator(filters.operatorValue) || net::holdsRequestSeparator(filters.region) ||
           net::holdsRequestSeparator(filters.card) || net::holdsRequestSeparator(filters.segments);
}
}  // namespace

const Channel23Wire& wireOf(Channel23 channel) {
    using net::Api;
    static const Channel23Wire two{net::endpoint(Api::Channel2Rent).path,
                                   net::endpoint(Api::Channel2RentGiven).path,
                                   net::endpoint(Api::Channel2Release).path,
                                   net::endpoint(Api::Channel2Blacklist).path,
                                   10,
                                   10,
                                   10,
                                   10};
    static const Channel23Wire three{net::endpoint(Api::Channel3Rent).path,
                                     net::endpoint(Api::Channel3RentGiven).path,
                                     net::endpoint(Api::Channel3Release).path,
                                     net::endpoint(Api::Channel3Blacklist).path,
                                     30,
                                     30,
                                     10,
                                     10};
    return channel == Channel23::Two ? two : three;
}

QString serviceAddress(const kernel::PlatformAccess& access, Channel23 channel) {
    const net::Api rent = channel == Channel23::Two ? net::Api::Channel2Rent : net::Api::Channel3Rent;
    return access.address(net::endpoint(rent).service);
}

QString channel23FilterValue(const QString& itemText) {
    return itemText == kNoRestriction ? QString() : itemText;
}

QString channel23SegmentFilter(const QStringList& tickedSegments) {
    return tickedSegments.join(QLatin1Char('|'));
}

Channel23Filters channel23Filters(const Channel23FilterChoice& choice) {
    return {channel23FilterValue(choice.operatorText), channel23FilterValue(choice.regionText),
            channel23FilterValue(choice.cardText), channel23SegmentFilter(choice.tickedSegments)};
}

RentTarget channel2Target(const QString& projectItem) {
    RentTarget t;
    t.name = net::textBetween(projectItem, kNameFront, kProjectPriceLead);
    t.id = projectIdOf(projectItem);
    t.ok = !t.name.isEmpty() && projectNumber(t.id) > 1;
    return t;
}

RentTarget channel3Target(const QString& offerItem) {
    RentTarget t;
    const QStringList parts = offerItem.split(kOfferNameFront);
    if (parts.size() != 2) return t;
    t.id = parts[0];
    const QString name = net::textBetween(offerItem, kOfferNameFront, kOfferPriceFront);
    t.name = QStringLiteral("[") + name;
    t.price = net::textBetween(offerItem, kOfferPriceFront, kOfferOnlineFront);
    t.ok = !t.id.isEmpty() && !name.isEmpty() && !t.price.isEmpty();
    return t;
}

QString specifiedNumberProblem(const QString& number) {
    if (number.isEmpty()) return kSpecifiedNumberEmpty;
    if (net::gbkLength(number) != kNumberBytes) return kSpecifiedNumberMalformed;
    return {};
}

Channel23RentReply readChannel23RentReply(const QString& reply) {
    return {reply.contains(QStringLiteral("成功")),
            net::textBetween(reply, QStringLiteral("phone#引号:#引号"), QStringLiteral("#引号"))};
}

ReuseOutcome reuseOutcome(const QString& lastReply) {
    const Channel23RentReply r = readChannel23RentReply(lastReply);
    if (!r.success) return ReuseOutcome::Failed;
    return r.number.isEmpty() ? ReuseOutcome::Unchanged : ReuseOutcome::Renewed;
}

QString bareProjectId(const QString& uid) {
    const QStringList parts = uid.split(QLatin1Char('-'));
    return parts.size() == 2 ? parts[0] : QString();
}

bool isPolledRow(Channel23 channel, const QString& column7, const QString& priceColumn) {
    if (channel == Channel23::Two) return isPolledProject(column7);
    return isPolledProject(bareProjectId(column7)) && !priceColumn.isEmpty();
}

RentTarget reuseTarget(Channel23 channel, const QString& column7, const QString& nameColumn,
                       const QString& priceColumn) {
    RentTarget t;
    t.ok = true;
    t.name = nameColumn;
    t.id = column7;
    if (channel == Channel23::Three) t.price = priceColumn;
    return t;
}

int rentCountOf(const QString& countText) {
    QString digits = countText.trimmed();
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    if (digits.isEmpty()) return 0;
    // Any longer run of digits is more than one click rents, however large.
    if (digits.size() > 3) return kMostRentsPerClick;
    return qMin(digits.toInt(), kMostRentsPerClick);
}

int channelNumber(Channel23 channel) {
    return channel == Channel23::Two ? 2 : 3;
}

Rental newChannel23Rental(Channel23 channel, const RentTarget& target, const QString& number,
                          const QDateTime& rentedAt) {
    Rental r;
    r.channel = channelNumber(channel);
    r.number = number;
    r.projectRef = target.id;
    r.projectName = target.name;
    r.price = target.price;
    r.rentedAt = rentedAt;
    return r;
}

QString channel23SmsLogLine(const QString& number, const QString& sms) {
    return smsLogLine(false, 0, number, sms);
}

QString channel23RentUrl(const kernel::PlatformAccess& access, Channel23 channel, const RentTarget& target,
                         const Channel23Filters& filters, const QString& loopMode) {
    if (bendsRequest(target) || bendsRequest(filters) || net::holdsRequestSeparator(loopMode)) return {};
    QList<net::ApiParam> params;
    if (channel == Channel23::Three) params.append({param("yhj"), target.price});
    params.append({{param("xmmc"), target.name},
                   {param("id"), target.id},
                   {param("operator"), filters.operatorValue},
                   {param("region"), filters.region},
                   {param("card"), filters.card},
                   {param("loop"), loopMode},
                   {param("filer"), filters.segments}});
    return access.url(serviceAddress(access, channel), wireOf(channel).rentPath, params);
}

QString channel23GivenNumberUrl(const kernel::PlatformAccess& access, Channel23 channel,
                                const RentTarget& target, const QString& number) {
    if (bendsRequest(target) || net::holdsRequestSeparator(number)) return {};
    QList<net::ApiParam> params;
    if (channel == Channel23::Three) params.append({param("yhj"), target.price});
    params.append({{param("xmmc"), target.name}, {param("id"), target.id}, {param("phone"), number}});
    return access.url(serviceAddress(access, channel), wireOf(channel).givenNumberPath, params);
}

}  // namespace receive
