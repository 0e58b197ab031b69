#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "net/http_proxy.h"
#include "net/io_thread.h"
#include "net/wire_url.h"

// The one piece that puts a request on the wire (HTTP/1.1 on the I/O thread), shared by HttpRequest and
// fetchUrl.
namespace net {

// The four time-outs of a request, in milliseconds. A value of 0 or below means no limit for that phase.
// Resolve and connect bound those phases; send and receive bound every stall (no byte for that long);
// the sum of the four bounds the whole request, redirects included, so a trickle cannot hold it.
struct TimeoutSet {
    int resolveMs = 10000;
    int connectMs = 15000;
    int sendMs = 120000;
    int receiveMs = 300000;
    bool operator==(const TimeoutSet&) const = default;
    // The whole request's limit: the four added up; 0 when one phase has no limit.
    qint64 wholeMs() const;
};

// Tests only: every time-out of a request lasts its value divided by `divisor` (1: as set).
void setTimeoutDivisor(int divisor);

// Larger bodies are cut at this size and used as they are (the rest is not read).
inline constexpr qsizetype kMaxBodyBytes = 4 * 1024 * 1024;

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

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
// TooManyRedirects: the kMaxRedirects-th redirect in a row was followed and the next answer redirected
// again. ProxyFailed: the proxy answered with its own error (isProxyOwnAnswer), not the platform.
enum class TransferFailure {
    None,
    HostUnknown,
    Refused,
    TimedOut,
    Broken,
    Cancelled,
    Unsupported,
    TooManyRedirects,
    ProxyFailed
};

// The reason in the words shown to users ("" for None).
QString failureText(TransferFailure failure);

// A response that arrived whole is an answer, whatever its status and body (a body cut at the cap
// counts as whole). Anything else is no answer: no byte, a time-out, a stall, a trickle past the whole
// request's limit, a reset or a body cut short; `responded` is false, `status` 0 and the body empty.
struct TransferResult {
    bool responded = false;  // a complete final response arrived
    // No hop's request began to go out (no name, no connection, a proxy's 407): the platform cannot
    // have received it. False as soon as one may have.
    bool neverSent = true;
    TransferFailure failure = TransferFailure::None;
    int status = 0;
    QByteArray body;        // empty unless `responded`
    QByteArray headers;     // header block of the last response
    QByteArray allHeaders;  // header blocks of every response of the redirect chain
    QByteArray firstHostHeaders;  // those of them that came from the first URL's host
    QByteArray finalUrl;
};

// Performs the request on the I/O thread. A failure leaves `responded` false and the body empty. The
// time-outs bound each phase: resolving, connecting, and every stall of sending or receiving, and their
// sum the whole request. Interim answers (1xx) are skipped. Redirects are followed here (the raw target
// of the new place is kept); one to another host carries neither the Referer nor the Cookie header of
// the first. Through a proxy with credentials in its URL, they go as Proxy-Authorization (basic).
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
