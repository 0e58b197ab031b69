#include "kernel/platform_access.h"

namespace kernel {

QString PlatformAccess::url(const QString& serviceAddress, const QString& path,
                            const QList<net::ApiParam>& params) const {
    return net::buildApiUrl(serviceAddress, path, userName, password, params);
}

QString PlatformAccess::url(net::Api api, const QList<net::ApiParam>& params) const {
    const net::Endpoint& e = net::endpoint(api);
    return url(address(e.service), e.path, params);
}

QString PlatformAccess::address(net::Service service) const {
    return services[service];
}

QString PlatformAccess::webUrl(const QString& path) const {
    return net::webFileUrl(webHost, path);
}

}  // namespace kernel
