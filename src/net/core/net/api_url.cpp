#include "net/api_url.h"

namespace net {

QString serviceName(Service service) {
    return QString::fromLatin1(serviceInfo(service).name);
}

QString serviceAddress(const QString& apiHost, Service service, int portOffset) {
    return apiHost + QLatin1Char(':') + QString::number(servicePort(service) + portOffset);
}

ServiceAddresses ServiceAddresses::onHost(const QString& apiHost, int portOffset) {
    ServiceAddresses addresses;
    for (const ServiceInfo& info : kServices)
        addresses[info.service] = serviceAddress(apiHost, info.service, portOffset);
    return addresses;
}

std::size_t ServiceAddresses::slot(Service service) {
    if (!isKnownService(service)) qFatal("service %d is missing from kServices", static_cast<int>(service));
    return static_cast<std::size_t>(service);
}

QString buildApiUrl(const QString& serviceAddress, const QString& path, const QString& user,
                    const QString& password, const QList<ApiParam>& params) {
    QString url = QStringLiteral("http://") + serviceAddress + path + QStringLiteral("username=") + user +
                  QStringLiteral("&password=") + password;
    for (const ApiParam& param : params) url += QLatin1Char('&') + param.key + QLatin1Char('=') + param.value;
    return url;
}

QString webFileUrl(const QString& webHost, const QString& path) {
    return QStringLiteral("http://") + webHost + path;
}

}  // namespace net
