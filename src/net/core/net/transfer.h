#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "net/io_thread.h"

// The one piece that puts a request on the wire (HTTP/1.1 on the I/O thread), shared by HttpRequest and
// fetchUrl.
namespace net {

// The four time-outs of a request, in milliseconds. A value of 0 or below means no limit for that phase.
struct TimeoutSet {
    int resolveMs = 10000;
    int connectMs = 15000;
    int sendMs = 120000;
    int receiveMs = 300000;
    bool operator==(const TimeoutSet&) const = default;
};

// Larger bodies are cut at this size and used as they are.
inline constexpr qsizetype kMaxBodyBytes = 4 * 1024 * 1024;

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// A URL as it goes on the wire: the connection goes to the authority of `origin`, and `target` is the
// raw request target, so GBK bytes, "#", "&" and "=" are sent as they are.
struct WireUrl {
    QByteArray scheme;  // lower case
    QByteArray origin;  // "scheme://authority/"
    QByteArray host;    // lower case, without port and user info
    quint16 port = 0;   // the authority's port, else the scheme's (80, 443)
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
enum class TransferFailure { None, HostUnknown, Refused, TimedOut, Broken, Cancelled, Unsupported };

// The reason in the words shown to users ("" for None).
QString failureText(TransferFailure failure);

struct TransferResult {
    bool responded = false;  // a complete response arrived (a body cut at the cap counts)
    TransferFailure failure = TransferFailure::None;
    int status = 0;
    QByteArray body;        // empty unless `responded`
    QByteArray headers;     // header block of the last response
    QByteArray allHeaders;  // header blocks of every response of the redirect chain
    QByteArray firstHostHeaders;  // those of them that came from the first URL's host
    QByteArray finalUrl;
};

// Performs the request on the I/O thread. A failure leaves `responded` false and the body empty. The
// time-outs bound each phase: resolving, connecting, and every stall of sending or receiving. Redirects
// are followed here (the raw target of the new place is kept); one to another host carries neither the
// Referer nor the Cookie header of the first.
// Cancelling the awaiting workflow ends the request at once with asio's operation_aborted (thrown); use
// `uncut` for a request whose answer must be read whatever happens.
Awaitable<TransferResult> transfer(Transfer transfer);

// Runs `work` so that cancelling the awaiting workflow does not reach it: it ends by its answer or its
// time-outs. A workflow already cancelled does not start it.
template <typename T>
Awaitable<T> uncut(Awaitable<T> work);

// The value of the first header `name` (case-insensitive) in a header block, trimmed; empty if none.
QByteArray headerValue(const QByteArray& headerBlock, const QByteArray& name);

}  // namespace net

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace net {

template <typename T>
Awaitable<T> uncut(Awaitable<T> work) {
    // A workflow of its own with an unconnected cancellation slot: the caller's cancellation stays out.
    co_return co_await asio::co_spawn(co_await asio::this_coro::executor, std::move(work),
                                      asio::bind_cancellation_slot(asio::cancellation_slot(),
                                                                   asio::use_awaitable));
}

}  // namespace net
