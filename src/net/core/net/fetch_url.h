#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "net/transfer.h"

namespace net {

// What a caller may add to a fetch; the client's own calls pass none of it.
struct FetchOptions {
    bool post = false;
    QByteArray body;       // sent when not empty
    QByteArray cookies;    // "name=value; ..."; wins over stored cookies of the same name
    QString extraHeaders;  // header lines ("Name: value", one a line); replace the default block
    bool followRedirects = true;
};

// The time-outs of a fetch: exactly 1 keeps the defaults (10000/15000/120000/300000 ms), below 1 gives
// 15000 ms, else the seconds × 1000; the same value for all four.
TimeoutSet fetchTimeouts(int timeoutSeconds);

// Header lines split at the first ":" into name and value (the rest, colons and all); lines without ":"
// are ignored. Lines end at CR or LF.
HeaderList parseHeaderLines(const QString& lines);

// The default header block for a URL: Referer (the URL), Accept-Language, User-Agent, Accept,
// Content-Type.
HeaderList defaultFetchHeaders(const QString& url);

// The body of a fetch and whether a response arrived at all.
struct FetchAnswer {
    QByteArray body;
    bool answered = false;
    TransferFailure failure = TransferFailure::None;
    bool neverSent = false;  // see TransferResult::neverSent
};
Awaitable<FetchAnswer> fetchAnswer(QString url, int timeoutSeconds, FetchOptions options = {});

// One complete request; returns the body bytes (empty when no answer). A URL not starting with "http"
// gets "http://". Cookies of the URL's host come from the process-wide store and go back to it with
// what the response set.
Awaitable<QByteArray> fetchUrl(QString url, int timeoutSeconds, FetchOptions options = {});

}  // namespace net
