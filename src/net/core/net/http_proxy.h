#pragma once

#include <QByteArray>

// The plain-HTTP proxy of the environment.
namespace net {

// The HTTP proxy that applies to a plain-http request to `host`, from the environment (http_proxy,
// else all_proxy/ALL_PROXY; no_proxy/NO_PROXY exempts hosts). Empty when none applies.
QByteArray httpProxyFor(const QByteArray& host);

// Where a request through the proxy `proxyUrl` ("http://user:password@host:port" or "host:port") goes,
// and the Proxy-Authorization value ("Basic ...") its credentials give; empty without credentials.
struct ProxyRoute {
    QByteArray host;
    quint16 port = 0;
    QByteArray authorization;
};
ProxyRoute proxyRoute(const QByteArray& proxyUrl);

// Statuses the platform never sends but a proxy does when it could not carry the request (its own
// error page): the answer is the proxy's, not the platform's.
bool isProxyOwnAnswer(int status);

}  // namespace net
