#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The one piece that puts a request on the wire (on libcurl), shared by HttpRequest and fetchUrl.
namespace net {

// The four time-outs of a request, in milliseconds. A value of 0 or below means no limit for that phase.
struct TimeoutSet {
    int resolveMs = 10000;
    int connectMs = 15000;
    int sendMs = 120000;
    int receiveMs = 300000;
    bool operator==(const TimeoutSet&) const = default;
};

// How the four time-outs map onto curl: resolve and connect bound the connection phase, send and
// receive bound a stall (less than one byte per second for that long), and the whole call is bounded by
// the connection phase plus one stall.
struct CurlLimits {
    long connectTimeoutMs = 0;  // 0: curl's default
    long lowSpeedTimeS = 0;     // 0: no stall limit
    long totalTimeoutMs = 0;    // 0: no limit
};
CurlLimits curlLimits(const TimeoutSet& timeouts);

// Larger bodies are cut at this size and used as they are.
inline constexpr qsizetype kMaxBodyBytes = 4 * 1024 * 1024;

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// A URL as it goes on the wire: curl gets `origin` ("scheme://authority/") as its URL and `target`
// as the raw request target, so GBK bytes, "#", "&" and "=" are sent as they are.
struct WireUrl {
    QByteArray scheme;  // lower case
    QByteArray origin;  // "scheme://authority/"
    QByteArray host;    // lower case, without port and user info
    QByteArray target;  // starts with "/"; escaped with escapeRequestTarget
};
// `url` is the URL's bytes (GBK). A URL without "://" gets an empty origin.
WireUrl splitWireUrl(const QByteArray& url);

// Percent-escapes the bytes that would break the request line or inject a header (below 0x21, and
// 0x7F); every other byte is kept.
QByteArray escapeRequestTarget(const QByteArray& raw);

// The URL a "Location" value points to, seen from `currentUrl`.
QByteArray resolveRedirect(const QByteArray& currentUrl, const QByteArray& location);

// The HTTP proxy that applies to a plain-http request to `host`, from the environment (http_proxy,
// else all_proxy/ALL_PROXY; no_proxy/NO_PROXY exempts hosts). Empty when none applies.
QByteArray httpProxyFor(const QByteArray& host);

struct Transfer {
    QByteArray method = "GET";
    QByteArray url;  // bytes as built (GBK)
    HeaderList headers;
    QByteArray body;
    bool hasBody = false;
    TimeoutSet timeouts;
    bool followRedirects = true;  // at most kMaxRedirects in a row
};

inline constexpr int kMaxRedirects = 20;

// Why no response arrived.
enum class TransferFailure { None, HostUnknown, Refused, TimedOut, Broken, Cancelled };

// The reason in the words shown to users ("" for None).
QString failureText(TransferFailure failure);

struct TransferResult {
    bool responded = false;  // a complete response arrived (a body cut at the cap counts)
    TransferFailure failure = TransferFailure::None;
    int status = 0;
    QByteArray body;        // empty unless `responded`
    QByteArray headers;     // header block of the last response
    QByteArray allHeaders;  // header blocks of every response of the redirect chain
    QByteArray finalUrl;
};

// Performs the request synchronously; safe to call from any thread. Never throws; a failure leaves
// `responded` false and the body empty. A cancel scope on the calling thread (net/cancellation.h) ends
// it early as Cancelled.
TransferResult performTransfer(const Transfer& transfer);

// The value of the first header `name` (case-insensitive) in a header block, trimmed; empty if none.
QByteArray headerValue(const QByteArray& headerBlock, const QByteArray& name);

}  // namespace net
