#include "net/api_url.h"

namespace net {

int servicePort(Service service) {
    switch (service) {
        case Service::Address82:
            return 82;
        case Service::Address83:
            return 83;
        case Service::Address283:
            return 283;
        case Service::Address85:
            return 85;
        case Service::Address81:
            return 81;
        case Service::Address107:
            return 107;
        case Service::Address6581:
            return 6581;
        case Service::Address38123:
            return 38123;
        case Service::Address130:
            return 130;
        case Service::Address1780:
            return 1780;
        case Service::Address38123b:
            return 38123;
        case Service::Address288:
            return 288;
        case Service::Address1500:
            return 1500;
        case Service::Address1600:
            return 1600;
    }
    return 0;
}

QString serviceAddress(const QString& apiHost, Service service, int portOffset) {
    return apiHost + QLatin1Char(':') + QString::number(servicePort(service) + portOffset);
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
