/*
 * Carries one request through its redirects and reports how it ended. Each round of the loop
 * splits the current address, hands one exchange to detail::performOne, copies its outcome into
 * the result, then either returns or works out the next address and method. Status, body and
 * failure are overwritten in each round, while allHeaders, firstHostHeaders and neverSent build up
 * over the chain. One deadline, made from the four scaled limits, covers all rounds.
 */
#include "net/transfer.h"

#include <algorithm>
#include <atomic>

#include "net/hop.h"

namespace net {
namespace {

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::atomic<int> timeoutDivisor{1};

int scaled(int ms) {
    const int divisor = timeoutDivisor.load();
    // The floor of 1 keeps a short limit a limit: 5 ms with a divisor of 10 would come to 0, which
    // means no limit.
    return ms <= 0 || divisor <= 1 ? ms : std::max(1, ms / divisor);
}

TimeoutSet scaled(const TimeoutSet& set) {
    return TimeoutSet{scaled(set.resolveMs), scaled(set.connectMs), scaled(set.sendMs), scaled(set.receiveMs)};
}

// The names must be given in lower case, since only the header's own name is lowered before the
// comparison.
void dropHeaders(HeaderList& headers, std::initializer_list<const char*> names) {
    headers.removeIf([&](const auto& header) {
        const QByteArray name = header.first.trimmed().toLower();
        return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
    });
}

}  // namespace

QByteArray headerValue(const QByteArray& headerBlock, const QByteArray& name) {
    // The colon keeps a longer name from matching a shorter one it starts with; the trimming below
    // also removes the carriage return left by splitting at the line feed.
    const QByteArray wanted = name.toLower() + ":";
    for (const QByteArray& line : headerBlock.split('\n')) {
        if (line.toLower().startsWith(wanted)) return line.mid(wanted.size()).trimmed();
    }
    return {};
}

qint64 TimeoutSet::wholeMs() const {
    if (resolveMs <= 0 || connectMs <= 0 || sendMs <= 0 || receiveMs <= 0) return 0;
    // Adds in 64 bits, as four large int values could overflow; the defaults give 10000 + 15000 +
    // 120000 + 300000 = 445000.
    return qint64(resolveMs) + connectMs + sendMs + receiveMs;
}

void setTimeoutDivisor(int divisor) {
    timeoutDivisor = std::max(1, divisor);
}

Awaitable<TransferResult> transfer(Transfer transfer) {
    TransferResult result;
    QByteArray url = transfer.url;
    QByteArray method = transfer.method.toUpper();
    bool withBody = transfer.hasBody;
    const QByteArray firstHost = splitWireUrl(url).host;
    const TimeoutSet limits = scaled(transfer.timeouts);
    const detail::Deadline deadline(limits.wholeMs());
    for (int redirects = 0;; ++redirects) {
        const WireUrl wire = splitWireUrl(url);
        if (wire.origin.isEmpty()) co_return result;
        // The headers are removed from the request itself, so a chain that later returns to the
        // first host goes on without them.
        if (wire.host != firstHost) {
            // What was meant for the first host (its address with the account in Referer, its
            // cookies) does not go to another one.
            dropHeaders(transfer.headers, {"referer", "cookie"});
        }
        const detail::Hop hop = co_await detail::performOne(method, wire, transfer, withBody, limits, deadline);
        // Turns false with the first hop that was sent and stays false, whatever later hops do.
        result.neverSent = result.neverSent && !hop.sent;
        result.allHeaders.append(hop.headers);
        if (wire.host == firstHost) result.firstHostHeaders.append(hop.headers);
        result.headers = hop.headers;
        result.responded = hop.responded;
        result.status = hop.responded ? hop.status : 0;
        result.failure = hop.failure;
        result.body = hop.responded ? hop.body : QByteArray();
        result.finalUrl = url;
        if (!hop.responded || !transfer.followRedirects || !isRedirect(hop.status)) co_return result;
        const QByteArray location = headerValue(hop.headers, "Location");
        if (location.isEmpty()) co_return result;
        // The count is 0 for the first request, so 20 redirects are followed and a redirect in
        // answer to request 21 ends the chain. The headers gathered so far stay in the result.
        if (redirects == kMaxRedirects || deadline.passed()) {
            // A chain that does not end is no answer.
            result.responded = false;
            result.status = 0;
            result.body.clear();
            result.failure = redirects == kMaxRedirects ? TransferFailure::TooManyRedirects : TransferFailure::TimedOut;
            co_return result;
        }
        url = resolveRedirect(url, location);
        // A 303 switches to a GET without body whatever the method was, 301 and 302 do so only
        // after a POST, and 307 and 308 keep both method and body.
        if (hop.status == 303 || ((hop.status == 301 || hop.status == 302) && method == "POST")) {
            method = "GET";
            withBody = false;
        }
    }
}


QString failureText(TransferFailure failure) {
    switch (failure) {
        case TransferFailure::None:
            return {};
        case TransferFailure::HostUnknown:
            return QStringLiteral("无法解析服务器地址");
        case TransferFailure::Refused:
            return QStringLiteral("服务器拒绝连接");
        case TransferFailure::TimedOut:
            return QStringLiteral("连接超时，服务器未应答");
        case TransferFailure::Broken:
            return QStringLiteral("连接中断，应答不完整");
        case TransferFailure::Cancelled:
            return QStringLiteral("请求已取消");
        case TransferFailure::Unsupported:
            return QStringLiteral("不支持的网址");
        case TransferFailure::TooManyRedirects:
            return QStringLiteral("重定向次数过多");
        case TransferFailure::ProxyFailed:
            return QStringLiteral("代理服务器出错，请求未送达平台");
    }
    return {};
}

}  // namespace net
