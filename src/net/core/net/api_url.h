#pragma once

#include <QList>
#include <QString>

namespace net {

// The platform's API services, one per service address of the session. Address38123 and Address38123b
// share a port but are separate addresses.
enum class Service {
    Address82,
    Address83,
    Address283,
    Address85,
    Address81,
    Address107,
    Address6581,
    Address38123,
    Address130,
    Address1780,
    Address38123b,
    Address288,
    Address1500,
    Address1600
};

inline constexpr Service kAllServices[] = {Service::Address82,   Service::Address83,     Service::Address283,
                                           Service::Address85,   Service::Address81,     Service::Address107,
                                           Service::Address6581, Service::Address38123,  Service::Address130,
                                           Service::Address1780, Service::Address38123b, Service::Address288,
                                           Service::Address1500, Service::Address1600};

// The service's port on the platform, before any offset.
int servicePort(Service service);

// apiHost + ":" + (port + portOffset). The only place the port offset is applied.
QString serviceAddress(const QString& apiHost, Service service, int portOffset);

struct ApiParam {
    QString key;
    QString value;
};

// "http://" + address + path + "username=" + user + "&password=" + password, then "&key=value" for each
// parameter in order. Plain concatenation: values go out as they are (GBK on the wire, no escaping).
QString buildApiUrl(const QString& serviceAddress, const QString& path, const QString& user,
                    const QString& password, const QList<ApiParam>& params = {});

// "http://" + webHost + path; the web host may carry its own port.
QString webFileUrl(const QString& webHost, const QString& path);

}  // namespace net
