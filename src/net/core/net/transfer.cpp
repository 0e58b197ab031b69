#include "net/transfer.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/buffer_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>

namespace net {
namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

constexpr auto kAwait = asio::as_tuple(asio::use_awaitable);

bool startsWithNoCase(const QByteArray& text, const char* prefix) {
    return text.toLower().startsWith(prefix);
}

QByteArray withoutLineBreaks(QByteArray text) {
    text.replace('\r', QByteArray());
    text.replace('\n', QByteArray());
    return text;
}

bool hostExempted(const QByteArray& host, const QByteArray& noProxy) {
    for (QByteArray entry : noProxy.split(',')) {
        entry = entry.trimmed().toLower();
        if (entry == "*") return true;
        if (entry.startsWith('.')) entry.remove(0, 1);
        if (const qsizetype colon = entry.indexOf(':'); colon >= 0 && !entry.startsWith('['))
            entry.truncate(colon);
        if (entry.isEmpty()) continue;
        if (host == entry || host.endsWith("." + entry)) return true;
    }
    return false;
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}



void setExpiry(beast::tcp_stream& stream, int ms) {
    if (ms > 0)
        stream.expires_after(std::chrono::milliseconds(ms));
    else
        stream.expires_never();
}

TransferFailure failureOf(const error_code& ec) {
    if (ec == beast::error::timeout) return TransferFailure::TimedOut;
    if (ec == asio::error::connection_refused) return TransferFailure::Refused;
    if (ec == asio::error::host_not_found || ec == asio::error::host_not_found_try_again ||
        ec == asio::error::no_data)
        return TransferFailure::HostUnknown;
    if (ec == asio::error::operation_aborted) return TransferFailure::Cancelled;
    return TransferFailure::Broken;
}

// A cancelled workflow leaves by an exception, so no caller mistakes a stop for a silent platform.
Awaitable<void> throwIfCancelled() {
    const asio::cancellation_state state = co_await asio::this_coro::cancellation_state;
    if (state.cancelled() != asio::cancellation_type::none)
        throw boost::system::system_error(asio::error::operation_aborted);
}

struct Resolved {
    error_code error;
    tcp::resolver::results_type endpoints;
};

// Name look-ups cannot be interrupted, so the look-up runs on its own and the workflow waits for it
// or for the time-out, whichever comes first.
Awaitable<Resolved> resolve(const std::string& host, quint16 port, int timeoutMs) {
    error_code numericError;
    const auto address = asio::ip::make_address(host, numericError);
    auto executor = co_await asio::this_coro::executor;
    if (!numericError) {
        co_return Resolved{{}, tcp::resolver::results_type::create(tcp::endpoint(address, port), host,
                                                                   std::to_string(port))};
    }
    struct Lookup {
        explicit Lookup(const asio::any_io_executor& ex) : resolver(ex), timer(ex) {}
        tcp::resolver resolver;
        asio::steady_timer timer;
        bool done = false;
        Resolved result;
    };
    auto lookup = std::make_shared<Lookup>(executor);
    if (timeoutMs > 0)
        lookup->timer.expires_after(std::chrono::milliseconds(timeoutMs));
    else
        lookup->timer.expires_at(asio::steady_timer::time_point::max());
    lookup->resolver.async_resolve(host, std::to_string(port),
                                   [lookup](const error_code& ec, tcp::resolver::results_type results) {
                                       lookup->done = true;
                                       lookup->result = {ec, std::move(results)};
                                       lookup->timer.cancel();
                                   });
    co_await lookup->timer.async_wait(kAwait);
    co_await throwIfCancelled();
    if (!lookup->done) {
        lookup->resolver.cancel();
        co_return Resolved{beast::error::timeout, {}};
    }
    co_return lookup->result;
}

struct Hop {
    bool responded = false;
    TransferFailure failure = TransferFailure::None;
    int status = 0;
    QByteArray headers;
    QByteArray body;
};

QByteArray requestBytes(const QByteArray& method, const QByteArray& target, const WireUrl& wire,
                        const Transfer& transfer, bool withBody) {
    QByteArray authority = wire.origin.mid(wire.scheme.size() + 3);
    authority.chop(1);
    authority = authority.mid(authority.lastIndexOf('@') + 1);
    QByteArray bytes = method + ' ' + target + " HTTP/1.1\r\nHost: " + withoutLineBreaks(authority) + "\r\n";
    for (const auto& [name, value] : transfer.headers) {
        const QByteArray cleanName = withoutLineBreaks(name).trimmed();
        if (cleanName.isEmpty() || cleanName.toLower() == "host") continue;
        bytes += cleanName + ": " + withoutLineBreaks(value).trimmed() + "\r\n";
    }
    bytes += "Accept-Encoding: identity\r\nConnection: close\r\n";
    if (withBody || method == "POST" || method == "PUT")
        bytes += "Content-Length: " + QByteArray::number(withBody ? transfer.body.size() : 0) + "\r\n";
    bytes += "\r\n";
    if (withBody) bytes += transfer.body;
    return bytes;
}

QByteArray headerBlockOf(const http::response_header<>& header) {
    QByteArray block = "HTTP/1.1 " + QByteArray::number(header.result_int()) + ' ' +
                       QByteArray(header.reason().data(), static_cast<qsizetype>(header.reason().size())) +
                       "\r\n";
    for (const auto& field : header) {
        block += QByteArray(field.name_string().data(), static_cast<qsizetype>(field.name_string().size())) +
                 ": " + QByteArray(field.value().data(), static_cast<qsizetype>(field.value().size())) +
                 "\r\n";
    }
    return block + "\r\n";
}

Awaitable<Hop> performOne(const QByteArray& method, const WireUrl& wire, const Transfer& transfer,
                          bool withBody) {
    Hop hop;
    if (wire.scheme != "http") {
        // A plain-HTTP client: the platform speaks nothing else.
        hop.failure = TransferFailure::Unsupported;
        co_return hop;
    }
    QByteArray target = wire.target;
    QByteArray connectHost = wire.host;
    quint16 connectPort = wire.port;
    if (const QByteArray proxy = httpProxyFor(wire.host); !proxy.isEmpty()) {
        // A plain-http proxy gets the absolute URL as its target.
        const WireUrl proxyUrl = splitWireUrl(proxy.contains("://") ? proxy : "http://" + proxy);
        connectHost = proxyUrl.host;
        connectPort = proxyUrl.port ? proxyUrl.port : 80;
        target = wire.origin.chopped(1) + wire.target;
    }
    if (connectPort == 0 || connectHost.isEmpty()) {
        hop.failure = TransferFailure::HostUnknown;
        co_return hop;
    }
    QByteArray hostName = connectHost;
    if (hostName.startsWith('[') && hostName.endsWith(']')) hostName = hostName.mid(1, hostName.size() - 2);

    const TimeoutSet& limits = transfer.timeouts;
    const Resolved resolved = co_await resolve(hostName.toStdString(), connectPort, limits.resolveMs);
    if (resolved.error) {
        hop.failure = failureOf(resolved.error);
        co_return hop;
    }

    beast::tcp_stream stream(co_await asio::this_coro::executor);
    setExpiry(stream, limits.connectMs);
    if (auto [ec, endpoint] = co_await stream.async_connect(resolved.endpoints, kAwait); ec) {
        co_await throwIfCancelled();
        hop.failure = failureOf(ec);
        co_return hop;
    }

    const QByteArray request = requestBytes(method, target, wire, transfer, withBody);
    setExpiry(stream, limits.sendMs);
    if (auto [ec, sent] = co_await asio::async_write(
            stream, asio::buffer(request.constData(), static_cast<size_t>(request.size())), kAwait);
        ec) {
        co_await throwIfCancelled();
        hop.failure = failureOf(ec);
        co_return hop;
    }

    beast::flat_buffer buffer;
    http::response_parser<http::buffer_body> parser;
    parser.body_limit(boost::none);
    parser.header_limit(64 * 1024);
    if (method == "HEAD") parser.skip(true);
    setExpiry(stream, limits.receiveMs);
    if (auto [ec, n] = co_await http::async_read_header(stream, buffer, parser, kAwait); ec) {
        co_await throwIfCancelled();
        hop.failure = failureOf(ec);
        co_return hop;
    }
    hop.status = static_cast<int>(parser.get().result_int());
    hop.headers = headerBlockOf(parser.get().base());

    std::array<char, 16 * 1024> chunk{};
    while (!parser.is_done()) {
        parser.get().body().data = chunk.data();
        parser.get().body().size = chunk.size();
        // The receive time-out bounds each stall, not the whole body.
        setExpiry(stream, limits.receiveMs);
        auto [ec, n] = co_await http::async_read(stream, buffer, parser, kAwait);
        hop.body.append(chunk.data(), static_cast<qsizetype>(chunk.size() - parser.get().body().size));
        if (hop.body.size() >= kMaxBodyBytes) {
            // Larger bodies are cut at the cap and used as they are.
            hop.body.truncate(kMaxBodyBytes);
            break;
        }
        if (ec == http::error::need_buffer) continue;
        if (ec == http::error::partial_message || ec == http::error::end_of_stream) {
            co_await throwIfCancelled();
            hop.failure = TransferFailure::Broken;
            co_return hop;
        }
        if (ec) {
            co_await throwIfCancelled();
            hop.failure = failureOf(ec);
            co_return hop;
        }
    }
    error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    hop.responded = true;
    co_return hop;
}

void dropHeaders(HeaderList& headers, std::initializer_list<const char*> names) {
    headers.removeIf([&](const auto& header) {
        const QByteArray name = header.first.trimmed().toLower();
        return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
    });
}

}  // namespace

WireUrl splitWireUrl(const QByteArray& url) {
    WireUrl wire;
    const qsizetype schemeEnd = url.indexOf("://");
    if (schemeEnd <= 0) return wire;
    wire.scheme = url.left(schemeEnd).toLower();
    const qsizetype authorityStart = schemeEnd + 3;
    qsizetype authorityEnd = url.size();
    for (const char stop : {'/', '?', '#'}) {
        const qsizetype at = url.indexOf(stop, authorityStart);
        if (at >= 0) authorityEnd = std::min(authorityEnd, at);
    }
    const QByteArray authority = url.mid(authorityStart, authorityEnd - authorityStart);
    wire.origin = wire.scheme + "://" + authority + "/";

    const QByteArray hostPort = authority.mid(authority.lastIndexOf('@') + 1);
    QByteArray portText;
    if (hostPort.startsWith('[')) {
        const qsizetype close = hostPort.indexOf(']');
        wire.host = hostPort.left(close + 1);
        if (close >= 0 && hostPort.mid(close + 1).startsWith(':')) portText = hostPort.mid(close + 2);
    } else {
        const qsizetype colon = hostPort.indexOf(':');
        wire.host = colon >= 0 ? hostPort.left(colon) : hostPort;
        if (colon >= 0) portText = hostPort.mid(colon + 1);
    }
    wire.host = wire.host.toLower();
    bool ok = false;
    const uint port = portText.toUInt(&ok);
    if (ok && port > 0 && port <= 65535)
        wire.port = static_cast<quint16>(port);
    else if (portText.isEmpty())
        wire.port = wire.scheme == "https" ? 443 : 80;

    QByteArray rest = url.mid(authorityEnd);
    if (!rest.startsWith('/')) rest.prepend('/');
    wire.target = escapeRequestTarget(rest);
    return wire;
}

QByteArray escapeRequestTarget(const QByteArray& raw) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(raw.size());
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x21 || byte == 0x7F) {
            out.append('%');
            out.append(kDigits[byte >> 4]);
            out.append(kDigits[byte & 0x0F]);
        } else {
            out.append(c);
        }
    }
    return out;
}

QByteArray resolveRedirect(const QByteArray& currentUrl, const QByteArray& location) {
    const QByteArray loc = location.trimmed();
    if (startsWithNoCase(loc, "http://") || startsWithNoCase(loc, "https://")) return loc;
    const WireUrl current = splitWireUrl(currentUrl);
    if (loc.startsWith("//")) return current.scheme + ":" + loc;
    const QByteArray origin = current.origin.chopped(1);
    if (loc.startsWith('/')) return origin + loc;
    QByteArray directory = current.target;
    if (const qsizetype query = directory.indexOf('?'); query >= 0) directory.truncate(query);
    directory.truncate(directory.lastIndexOf('/') + 1);
    return origin + directory + loc;
}

QByteArray httpProxyFor(const QByteArray& host) {
    QByteArray proxy = qgetenv("http_proxy");
    if (proxy.isEmpty()) proxy = qgetenv("all_proxy");
    if (proxy.isEmpty()) proxy = qgetenv("ALL_PROXY");
    if (proxy.isEmpty()) return {};
    QByteArray noProxy = qgetenv("no_proxy");
    if (noProxy.isEmpty()) noProxy = qgetenv("NO_PROXY");
    if (hostExempted(host.toLower(), noProxy)) return {};
    return proxy;
}

QByteArray headerValue(const QByteArray& headerBlock, const QByteArray& name) {
    const QByteArray wanted = name.toLower() + ":";
    for (const QByteArray& line : headerBlock.split('\n')) {
        if (line.toLower().startsWith(wanted)) return line.mid(wanted.size()).trimmed();
    }
    return {};
}


Awaitable<TransferResult> transfer(Transfer transfer) {
    TransferResult result;
    QByteArray url = transfer.url;
    QByteArray method = transfer.method.toUpper();
    bool withBody = transfer.hasBody;
    const QByteArray firstHost = splitWireUrl(url).host;
    for (int redirects = 0;; ++redirects) {
        const WireUrl wire = splitWireUrl(url);
        if (wire.origin.isEmpty()) co_return result;
        if (wire.host != firstHost) {
            // What was meant for the first host (its address with the account in Referer, its
            // cookies) does not go to another one.
            dropHeaders(transfer.headers, {"referer", "cookie"});
        }
        const Hop hop = co_await performOne(method, wire, transfer, withBody);
        result.allHeaders.append(hop.headers);
        if (wire.host == firstHost) result.firstHostHeaders.append(hop.headers);
        result.headers = hop.headers;
        result.status = hop.status;
        result.responded = hop.responded;
        result.failure = hop.failure;
        result.body = hop.responded ? hop.body : QByteArray();
        result.finalUrl = url;
        if (!hop.responded || !transfer.followRedirects || !isRedirect(hop.status)) co_return result;
        const QByteArray location = headerValue(hop.headers, "Location");
        if (location.isEmpty() || redirects == kMaxRedirects) co_return result;
        url = resolveRedirect(url, location);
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
    }
    return {};
}

}  // namespace net
