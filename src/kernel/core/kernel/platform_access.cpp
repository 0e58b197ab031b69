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
    using S = net::Service;
    switch (service) {
        case S::Address81:
            return address81;
        case S::Address82:
            return address82;
        case S::Address83:
            return address83;
        case S::Address85:
            return address85;
        case S::Address107:
            return address107;
        case S::Address130:
            return address130;
        case S::Address283:
            return address283;
        case S::Address288:
            return address288;
        case S::Address1500:
            return address1500;
        case S::Address1600:
            return address1600;
        case S::Address1780:
            return address1780;
        case S::Address6581:
            return address6581;
        case S::Address38123:
            return address38123;
        case S::Address38123b:
            return address38123b;
    }
    return {};
}

QString PlatformAccess::webUrl(const QString& path) const {
    return net::webFileUrl(webHost, path);
}

}  // namespace kernel
