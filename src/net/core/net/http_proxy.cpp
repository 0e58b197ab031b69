#include "net/http_proxy.h"

#include <QList>
#include <QtGlobal>

#include "net/wire_url.h"

namespace net {
namespace {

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

}  // namespace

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

ProxyRoute proxyRoute(const QByteArray& proxyUrl) {
    const WireUrl url = splitWireUrl(proxyUrl.contains("://") ? proxyUrl : "http://" + proxyUrl);
    ProxyRoute route;
    route.host = url.host;
    route.port = url.port ? url.port : 80;
    if (!url.userInfo.isEmpty()) {
        // The URL's user and password are percent-encoded; the header carries them as they are meant.
        const qsizetype colon = url.userInfo.indexOf(':');
        const QByteArray user = QByteArray::fromPercentEncoding(colon < 0 ? url.userInfo : url.userInfo.left(colon));
        const QByteArray password =
            colon < 0 ? QByteArray() : QByteArray::fromPercentEncoding(url.userInfo.mid(colon + 1));
        route.authorization = "Basic " + (user + ':' + password).toBase64();
    }
    return route;
}

bool isProxyOwnAnswer(int status) {
    return status == 407 || status == 502 || status == 503 || status == 504;
}

}  // namespace net
