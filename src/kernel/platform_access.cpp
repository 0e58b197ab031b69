#include "kernel/platform_access.h"

namespace kernel {

QString PlatformAccess::url(const QString& serviceAddress, const QString& path,
                            const QList<net::ApiParam>& params) const {
    return net::buildApiUrl(serviceAddress, path, userName, password, params);
}

QString PlatformAccess::webUrl(const QString& path) const {
    return net::webFileUrl(webHost, path);
}

}  // namespace kernel
