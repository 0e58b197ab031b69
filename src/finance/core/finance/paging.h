#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "finance/record_wire.h"
#include "kernel/platform_access.h"
#include "net/endpoints.h"

namespace finance {

// The six actions of a paged record list.
enum class PageAction { Load, Search, First, Previous, Next, Last };

// What differs between the paged lists: their plain and search endpoints.
struct PagedEndpoints {
    net::Api plain;   // "/yh_mx/", "/tj_mx/"
    net::Api search;  // "/yh_mx_s/", "/tj_mx_s/"
};
const PagedEndpoints& smsEndpoints();
const PagedEndpoints& referralEndpoints();

// Whether paging asks the search endpoints. One value serves both paged lists: a successful search on
// either turns it on, a load of either turns it off.
struct SearchMode {
    bool on = false;
};

constexpr int kRecordsPerPage = 30;

// The leading integer of a text as the platform's client reads numbers: optional spaces and sign, then
// digits up to the first other character; 0 when there are none.
qint64 integerValue(const QString& text);

// Pages for a record count: 30 to a page, rounded up; 0 for a count below 1.
qint64 pageCountFor(qint64 records);

// The page label "k/N": k is the integer before the first "/", N the one after the last "/".
struct PageLabel {
    qint64 current = 0;
    qint64 count = 0;
};
PageLabel readPageLabel(const QString& text);
QString pageLabelText(qint64 current, qint64 count);

// The request an action makes, worked out from the page label before anything is sent.
struct PagePlan {
    std::optional<qint64> page;    // the "&y=" page; none for the first page
    std::optional<QString> label;  // the page label to show at once (previous, next)
    QString refusal;               // set: show it and send nothing
};
PagePlan planPage(PageAction action, const QString& pageLabel);

// The refusal of a record search text under the rule for typed values (net::typedTextRefusal), naming
// the box "查询内容"; nothing when it may be sent.
std::optional<QString> recordSearchRefusal(const QString& searchText);
// The request URL: the search endpoint with `searchText`, trimmed of leading and trailing spaces, when
// `searching`; nothing when recordSearchRefusal refuses that text (whatever put it in the box).
std::optional<QString> pagedUrl(const kernel::PlatformAccess& access, const PagedEndpoints& endpoints,
                                bool searching, const QString& searchText, std::optional<qint64> page);

// An answer applied to the list: the rows, the labels to write (none: leave them), and whether the
// search mode is to be switched on.
struct PageOutcome {
    QList<UsageRecord> records;
    std::optional<QString> count, total, pageLabel;
    bool found = false;  // the answer counted at least one record
};
PageOutcome pageOutcome(PageAction action, const PagePlan& plan, const QString& body);

}  // namespace finance
