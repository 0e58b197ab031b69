#include "net/hop.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/buffer_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>

#include <array>
#include <memory>
#include <vector>

#include "net/name_lookup.h"

namespace net::detail {
namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

constexpr auto kAwait = asio::as_tuple(asio::use_awaitable);

QByteArray withoutLineBreaks(QByteArray text) {
    text.replace('\r', QByteArray());
    text.replace('\n', QByteArray());
    return text;
}

void setExpiry(beast::tcp_stream& stream, qint64 ms) {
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

QByteArray requestBytes(const QByteArray& method, const QByteArray& target, const WireUrl& wire,
                        const Transfer& transfer, bool withBody, const QByteArray& proxyAuthorization) {
    QByteArray authority = wire.origin.mid(wire.scheme.size() + 3);
    authority.chop(1);
    authority = authority.mid(authority.lastIndexOf('@') + 1);
    QByteArray bytes = method + ' ' + target + " HTTP/1.1\r\nHost: " + withoutLineBreaks(authority) + "\r\n";
    for (const auto& [name, value] : transfer.headers) {
        const QByteArray cleanName = withoutLineBreaks(name).trimmed();
        const QByteArray lower = cleanName.toLower();
        if (cleanName.isEmpty() || lower == "host") continue;
        if (lower == "proxy-authorization" && !proxyAuthorization.isEmpty()) continue;
        bytes += cleanName + ": " + withoutLineBreaks(value).trimmed() + "\r\n";
    }
    if (!proxyAuthorization.isEmpty())
        bytes += "Proxy-Authorization: " + withoutLineBreaks(proxyAuthorization) + "\r\n";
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

using Parser = http::response_parser<http::buffer_body>;

std::unique_ptr<Parser> freshParser(const QByteArray& method) {
    auto parser = std::make_unique<Parser>();
    parser->body_limit(boost::none);
    parser->header_limit(64 * 1024);
    if (method == "HEAD") parser->skip(true);
    return parser;
}

// One read of what the peer sent, bounded by the receive time-out as a stall limit and by the end of
// the whole request. need_buffer (the body piece is full, or no piece was given yet) is no error.
Awaitable<error_code> readSome(beast::tcp_stream& stream, beast::flat_buffer& buffer, Parser& parser,
                               int receiveMs, const Deadline& deadline) {
    setExpiry(stream, deadline.limitMs(receiveMs));
    auto [ec, n] = co_await http::async_read_some(stream, buffer, parser, kAwait);
    if (ec == http::error::need_buffer) co_return error_code();
    if (ec == http::error::partial_message || ec == http::error::end_of_stream) co_return asio::error::broken_pipe;
    co_return ec;
}

// The header of the final answer: interim ones (1xx) are read and passed over. Nothing is sent between
// them; "101 Switching Protocols" was never asked for and ends the request as broken.
Awaitable<error_code> readFinalHeader(beast::tcp_stream& stream, beast::flat_buffer& buffer,
                                      std::unique_ptr<Parser>& parser, const QByteArray& method,
                                      int receiveMs, const Deadline& deadline) {
    for (;;) {
        while (!parser->is_header_done()) {
            if (const error_code ec = co_await readSome(stream, buffer, *parser, receiveMs, deadline)) co_return ec;
        }
        const int status = static_cast<int>(parser->get().result_int());
        if (status == 101) co_return asio::error::broken_pipe;
        if (status < 100 || status > 199) co_return error_code();
        parser = freshParser(method);
    }
}

}  // namespace

Awaitable<Hop> performOne(const QByteArray& method, const WireUrl& wire, const Transfer& transfer,
                          bool withBody, const TimeoutSet& limits, const Deadline& deadline) {
    Hop hop;
    if (wire.scheme != "http") {
        // A plain-HTTP client: the platform speaks nothing else.
        hop.failure = TransferFailure::Unsupported;
        co_return hop;
    }
    QByteArray target = wire.target;
    QByteArray connectHost = wire.host;
    quint16 connectPort = wire.port;
    QByteArray proxyAuthorization;
    const QByteArray proxy = httpProxyFor(wire.host);
    if (!proxy.isEmpty()) {
        // A plain-http proxy gets the absolute URL as its target.
        const ProxyRoute route = proxyRoute(proxy);
        connectHost = route.host;
        connectPort = route.port;
        proxyAuthorization = route.authorization;
        target = wire.origin.chopped(1) + wire.target;
    }
    if (connectPort == 0 || connectHost.isEmpty()) {
        hop.failure = TransferFailure::HostUnknown;
        co_return hop;
    }
    QByteArray hostName = connectHost;
    if (hostName.startsWith('[') && hostName.endsWith(']')) hostName = hostName.mid(1, hostName.size() - 2);

    const LookupResult found =
        co_await lookUpName(hostName.toStdString(), static_cast<int>(deadline.limitMs(limits.resolveMs)));
    if (found.error) {
        // Also a look-up that did not end in time: the name could not be resolved.
        hop.failure = TransferFailure::HostUnknown;
        co_return hop;
    }
    std::vector<tcp::endpoint> endpoints;
    for (const asio::ip::address& address : found.addresses) endpoints.emplace_back(address, connectPort);

    beast::tcp_stream stream(co_await asio::this_coro::executor);
    setExpiry(stream, deadline.limitMs(limits.connectMs));
    if (auto [ec, endpoint] = co_await stream.async_connect(endpoints, kAwait); ec) {
        co_await throwIfCancelled();
        hop.failure = failureOf(ec);
        co_return hop;
    }

    const QByteArray request = requestBytes(method, target, wire, transfer, withBody, proxyAuthorization);
    hop.sent = true;
    setExpiry(stream, deadline.limitMs(limits.sendMs));
    if (auto [ec, sent] = co_await asio::async_write(
            stream, asio::buffer(request.constData(), static_cast<size_t>(request.size())), kAwait);
        ec) {
        co_await throwIfCancelled();
        hop.failure = failureOf(ec);
        co_return hop;
    }

    beast::flat_buffer buffer;
    std::unique_ptr<Parser> parser = freshParser(method);
    if (const error_code ec = co_await readFinalHeader(stream, buffer, parser, method, limits.receiveMs, deadline)) {
        co_await throwIfCancelled();
        hop.failure = failureOf(ec);
        co_return hop;
    }
    hop.status = static_cast<int>(parser->get().result_int());
    hop.headers = headerBlockOf(parser->get().base());
    if (!proxy.isEmpty() && isProxyOwnAnswer(hop.status)) {
        hop.failure = TransferFailure::ProxyFailed;
        // Asking for credentials, a proxy forwards nothing; a gateway error may come after it did.
        if (hop.status == 407) hop.sent = false;
        co_return hop;
    }

    std::array<char, 16 * 1024> chunk{};
    while (!parser->is_done()) {
        parser->get().body().data = chunk.data();
        parser->get().body().size = chunk.size();
        const error_code ec = co_await readSome(stream, buffer, *parser, limits.receiveMs, deadline);
        hop.body.append(chunk.data(), static_cast<qsizetype>(chunk.size() - parser->get().body().size));
        if (hop.body.size() >= kMaxBodyBytes) {
            // Larger bodies are cut at the cap and used as they are.
            hop.body.truncate(kMaxBodyBytes);
            break;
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

}  // namespace net::detail
