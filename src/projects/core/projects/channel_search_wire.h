#pragma once

#include <QString>
#include <QStringList>

#include "kernel/platform_access.h"

// The project searches of receive channels 2 and 3 and the card merchants' exclusive offers. The replies
// look like JSON but are read by markers, not parsed: a value ends at the next quote, escaped or not.
namespace projects {

// Texts the exclusive-offer combo shows while loading and after a failed load.
inline const QString kOffersLoadingItem = QStringLiteral(
    "正在加载专属项目...[提示:项目如果比较多加载会比较慢，遇到加载不出来的情况可以多点几次尝试！]");
inline const QString kOffersFailedItem = QStringLiteral("加载失败...[提示:请重新尝试！]");

// Request time-outs in seconds.
inline constexpr int kChannel2SearchTimeout = 10;
inline constexpr int kChannel3SearchTimeout = 30;
inline constexpr int kOffersTimeout = 30;

// Every "\/" of the text as "/".
QString unescapeSlashes(QString text);
// The value of `key` in an element: from the first `key":"` to the next quote; "" when absent.
QString markedValue(const QString& element, const QString& key);
// The elements of a reply's `data":[` list, up to the next "],", split at "},{". None when the list is
// missing or cut short.
QStringList replyElements(const QString& body);

// The channel-2 combo after a search: "[" id "]" mc " - {价格}：" dj for each element with all three
// values; nothing unless the reply holds "msg".
QStringList channel2ProjectItems(const QString& body);
// The channel-3 combo after a search: each element's non-empty name; nothing unless the reply holds
// "Success".
QStringList channel3ProjectItems(const QString& body);
// The exclusive project id of a channel-3 item: the text between its first "[" and the next "]".
QString exclusiveProjectId(const QString& channel3Item);

// One card merchant's offer as the platform lists it.
struct OfferValues {
    QString uid, mc, yhj, zxky, hd;
};
OfferValues offerValues(const QString& piece);
// yhj × 1.5 with three decimals (a value that is not a number counts as 0).
QString offerPriceText(const QString& yhj);
// zxky padded with "-" to 19 GBK bytes; longer values stay as they are.
QString offerOnlineText(const QString& zxky);
// uid "-" mc "-价格：" price "-" online "-号段：" hd
QString offerItemText(const OfferValues& offer);
// The price an offer item shows: the text between "-价格：" and "-在线:".
QString offerPriceOf(const QString& offerItem);
// Offers above 16.000 (beyond a tolerance of 1e-7) and those with "可用:0" are not listed.
bool isListedOffer(const QString& priceText, const QString& onlineText);
// Ascending by the price each item shows; equal prices keep their order, and items whose price cannot
// be read back follow at the end in their order.
QStringList orderedByPrice(const QStringList& offerItems);

struct OffersReply {
    bool ok = false;    // the reply holds "Success"
    QStringList items;  // listed offers, cheapest first
};
OffersReply readOffersReply(const QString& body);

// Request URLs. A search is "" (no request) for a keyword searchTextRefusal refuses.
QString channel2SearchUrl(const kernel::PlatformAccess& access, const QString& keyword);
QString channel3SearchUrl(const kernel::PlatformAccess& access, const QString& keyword);
QString exclusiveOffersUrl(const kernel::PlatformAccess& access, const QString& exclusiveId);

}  // namespace projects
