#include "finance/paging.h"

#include <limits>

#include "net/text_routines.h"
#include "net/typed_text.h"

namespace finance {

const PagedEndpoints& smsEndpoints() {
    static const PagedEndpoints e{net::Api::SmsRecords, net::Api::SmsRecordSearch};
    return e;
}

const PagedEndpoints& referralEndpoints() {
    static const PagedEndpoints e{net::Api::ReferralRecords, net::Api::ReferralRecordSearch};
    return e;
}

qint64 integerValue(const QString& text) {
    constexpr qint64 kLimit = std::numeric_limits<qint32>::max();
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    qint64 value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = std::min(kLimit, value * 10 + (text[i].unicode() - '0'));
    return negative ? -value : value;
}

qint64 pageCountFor(qint64 records) {
    return records < 1 ? 0 : (records + kRecordsPerPage - 1) / kRecordsPerPage;
}

PageLabel readPageLabel(const QString& text) {
    const QString slash = QStringLiteral("/");
    return {integerValue(net::textBefore(text, slash)), integerValue(net::textAfterLast(text, slash))};
}

QString pageLabelText(qint64 current, qint64 count) {
    return QString::number(current) + QLatin1Char('/') + QString::number(count);
}

PagePlan planPage(PageAction action, const QString& pageLabel) {
    const PageLabel label = readPageLabel(pageLabel);
    PagePlan plan;
    switch (action) {
        case PageAction::Load:
        case PageAction::Search:
        case PageAction::First:
            break;
        case PageAction::Previous:
            if (label.current < 2) {
                plan.refusal = QStringLiteral("当前已是最前一页");
                break;
            }
            plan.page = label.current - 1;
            plan.label = pageLabelText(*plan.page, label.count);
            break;
        case PageAction::Next:
            if (label.current >= label.count) {
                plan.refusal = QStringLiteral("当前已是最后一页");
                break;
            }
            plan.page = label.current + 1;
            plan.label = pageLabelText(*plan.page, label.count);
            break;
        case PageAction::Last:
            plan.page = label.count;
            break;
    }
    return plan;
}

std::optional<QString> recordSearchRefusal(const QString& searchText) {
    return net::typedTextRefusal({{QStringLiteral("查询内容"), searchText, net::TypedKind::Value}});
}

std::optional<QString> pagedUrl(const kernel::PlatformAccess& access, const PagedEndpoints& endpoints,
                                bool searching, const QString& searchText, std::optional<qint64> page) {
    const QString query = net::trimSpaces(searchText);
    if (searching && recordSearchRefusal(query)) return std::nullopt;
    QList<net::ApiParam> params;
    if (searching) params.append({QStringLiteral("n"), query});
    if (page) params.append({QStringLiteral("y"), QString::number(*page)});
    return access.url(searching ? endpoints.search : endpoints.plain, params);
}

PageOutcome pageOutcome(PageAction action, const PagePlan& plan, const QString& body) {
    PageOutcome out;
    // Only the text between the second and third "|" holds records: a "|" inside a record cuts it there.
    const QStringList parts = net::splitFields(body, QStringLiteral("|"));
    out.found = parts.size() >= 3 && integerValue(parts[0]) >= 1;
    if (out.found) out.records = parseUsageRecords(parts[2]);
    if (action == PageAction::Previous || action == PageAction::Next) return out;

    if (!out.found) {
        out.count = out.total = QStringLiteral("0");
        out.pageLabel = QStringLiteral("0/0");
        return out;
    }
    out.count = parts[0];
    out.total = parts[1];
    out.pageLabel = action == PageAction::Last ? pageLabelText(plan.page.value_or(0), plan.page.value_or(0))
                                               : pageLabelText(1, pageCountFor(integerValue(parts[0])));
    return out;
}

}  // namespace finance
