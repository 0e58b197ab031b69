#include "projects/channel_search_wire.h"

#include <algorithm>
#include <cmath>

#include "net/gbk.h"
#include "net/text_routines.h"
#include "projects/project_items.h"
#include "projects/project_wire.h"

namespace projects {
namespace {
const QString kPricePrefix = QStringLiteral("-价格：");
const QString kOnlinePrefix = QStringLiteral("-在线:");
constexpr double kPriceTolerance = 0.0000001;
constexpr double kPriceFactor = 1.5;
constexpr double kHighestPrice = 16.0;
constexpr qsizetype kOnlineBytes = 19;

double numberValue(const QString& text, bool* ok = nullptr) {
    return text.trimmed().toDouble(ok);
}
bool isReadablePrice(const QString& text) {
    bool ok = false;
    const double value = numberValue(text, &ok);
    return ok && std::isfinite(value);
}
}  // namespace

QString unescapeSlashes(QString text) {
    return text.replace(QStringLiteral("\\/"), QStringLiteral("/"));
}

QString markedValue(const QString& element, const QString& key) {
    return net::textBetween(element, key + QStringLiteral("#引号:#引号"), QStringLiteral("#引号"));
}

QStringList replyElements(const QString& body) {
    const QString list = net::textBetween(body, QStringLiteral("data#引号:["), QStringLiteral("],"));
    if (list.isEmpty()) return {};
    return list.split(QStringLiteral("},{"));
}

QStringList channel2ProjectItems(const QString& body) {
    QStringList items;
    if (!body.contains(QStringLiteral("msg"))) return items;
    for (const QString& raw : replyElements(body)) {
        const QString element = unescapeSlashes(raw);
        const QString id = markedValue(element, QStringLiteral("id"));
        const QString mc = markedValue(element, QStringLiteral("mc"));
        const QString dj = markedValue(element, QStringLiteral("dj"));
        if (!id.isEmpty() && !mc.isEmpty() && !dj.isEmpty()) items.append(projectItemText(id, mc, dj));
    }
    return items;
}

QStringList channel3ProjectItems(const QString& body) {
    QStringList items;
    if (!body.contains(QStringLiteral("Success"))) return items;
    for (const QString& raw : replyElements(body)) {
        const QString name = markedValue(unescapeSlashes(raw), QStringLiteral("name"));
        if (!name.isEmpty()) items.append(name);
    }
    return items;
}

QString exclusiveProjectId(const QString& channel3Item) {
    return net::textBetween(channel3Item, QStringLiteral("["), QStringLiteral("]"));
}

OfferValues offerValues(const QString& piece) {
    const QString e = unescapeSlashes(piece);
    return {markedValue(e, QStringLiteral("uid")), markedValue(e, QStringLiteral("mc")),
            markedValue(e, QStringLiteral("yhj")), markedValue(e, QStringLiteral("zxky")),
            markedValue(e, QStringLiteral("hd"))};
}

QString offerPriceText(const QString& yhj) {
    return QString::number(numberValue(yhj) * kPriceFactor, 'f', 3);
}

QString offerOnlineText(const QString& zxky) {
    const qsizetype bytes = net::gbkLength(zxky);
    return bytes >= kOnlineBytes ? zxky : zxky + QString(kOnlineBytes - bytes, QLatin1Char('-'));
}

QString offerItemText(const OfferValues& offer) {
    return offer.uid + QStringLiteral("-") + offer.mc + kPricePrefix + offerPriceText(offer.yhj) +
           QStringLiteral("-") + offerOnlineText(offer.zxky) + QStringLiteral("-号段：") + offer.hd;
}

QString offerPriceOf(const QString& offerItem) {
    return net::textBetween(offerItem, kPricePrefix, kOnlinePrefix);
}

bool isListedOffer(const QString& priceText, const QString& onlineText) {
    return numberValue(priceText) <= kHighestPrice + kPriceTolerance &&
           !onlineText.contains(QStringLiteral("可用:0"));
}

QStringList orderedByPrice(const QStringList& offerItems) {
    struct Priced {
        double price;
        QString item;
    };
    QList<Priced> readable;
    QStringList unreadable;
    for (const QString& item : offerItems) {
        bool ok = false;
        const double price = numberValue(offerPriceOf(item), &ok);
        if (ok)
            readable.append({price, item});
        else
            unreadable.append(item);
    }
    std::stable_sort(readable.begin(), readable.end(),
                     [](const Priced& a, const Priced& b) { return a.price < b.price - kPriceTolerance; });
    QStringList out;
    for (const Priced& p : readable) out.append(p.item);
    return out + unreadable;
}

OffersReply readOffersReply(const QString& body) {
    OffersReply reply;
    reply.ok = body.contains(QStringLiteral("Success"));
    if (!reply.ok) return reply;
    QString list = body;
    list.replace(QStringLiteral("{\"code\":200,\"data\":["), QStringLiteral(","));
    QStringList candidates;
    for (const QString& piece : list.split(QStringLiteral("},{"))) {
        const OfferValues offer = offerValues(piece);
        // A piece without a uid is the reply's frame (an empty list, the closing part), not an offer.
        if (offer.uid.isEmpty()) continue;
        // Nor is one whose price does not read as a number: shown as 0.000 it would sort first and be
        // rented at a price nobody offered.
        if (!isReadablePrice(offer.yhj)) continue;
        if (isListedOffer(offerPriceText(offer.yhj), offerOnlineText(offer.zxky)))
            candidates.append(offerItemText(offer));
    }
    reply.items = orderedByPrice(candidates);
    return reply;
}

QString channel2SearchUrl(const kernel::PlatformAccess& access, const QString& keyword) {
    if (searchTextRefusal(keyword)) return {};
    return access.url(net::Api::Channel2Search, {{QStringLiteral("ss"), keyword}});
}

QString channel3SearchUrl(const kernel::PlatformAccess& access, const QString& keyword) {
    if (searchTextRefusal(keyword)) return {};
    return access.url(net::Api::Channel3Search, {{QStringLiteral("ss"), keyword}});
}

QString exclusiveOffersUrl(const kernel::PlatformAccess& access, const QString& exclusiveId) {
    return access.url(net::Api::Channel3Offers, {{QStringLiteral("zsid"), exclusiveId}});
}

}  // namespace projects
