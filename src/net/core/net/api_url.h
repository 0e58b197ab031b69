#pragma once

#include <QList>
#include <QString>
#include <array>
#include <cstddef>
#include <iterator>

namespace net {

// The platform's API services. Address38123 and Address38123b share a port but are separate
// addresses, serving different requests.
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

// One service: its name in the platform's contract and its port before any offset.
struct ServiceInfo {
    Service service;
    const char* name;
    int port;
};

// Every service once, in the order of Service: a service is looked up by its position here.
inline constexpr ServiceInfo kServices[] = {
    {Service::Address82, "apiAddress82", 82},
    {Service::Address83, "apiAddress83", 83},
    {Service::Address283, "apiAddress283", 283},
    {Service::Address85, "apiAddress85", 85},
    {Service::Address81, "apiAddress81", 81},
    {Service::Address107, "apiAddress107", 107},
    {Service::Address6581, "apiAddress6581", 6581},
    {Service::Address38123, "apiAddress38123", 38123},
    {Service::Address130, "apiAddress130", 130},
    {Service::Address1780, "apiAddress1780", 1780},
    {Service::Address38123b, "apiAddress38123b", 38123},
    {Service::Address288, "apiAddress288", 288},
    {Service::Address1500, "apiAddress1500", 1500},
    {Service::Address1600, "apiAddress1600", 1600},
};
inline constexpr std::size_t kServiceCount = std::size(kServices);

constexpr bool servicesInEnumOrder() {
    for (std::size_t i = 0; i < kServiceCount; ++i)
        if (kServices[i].service != static_cast<Service>(i)) return false;
    return true;
}
static_assert(servicesInEnumOrder(), "kServices must list every Service once, in the order of the enum");

// True for a service the table holds (a value of Service beyond the table is not one).
constexpr bool isKnownService(Service service) {
    return static_cast<std::size_t>(service) < kServiceCount;
}

constexpr const ServiceInfo& serviceInfo(Service service) {
    return kServices[static_cast<std::size_t>(service)];
}

// The service's port on the platform, before any offset.
constexpr int servicePort(Service service) {
    return serviceInfo(service).port;
}

// The service's name in the contract ("apiAddress38123b"), for diagnostics.
QString serviceName(Service service);

// apiHost + ":" + (port + portOffset). The only place the port offset is applied.
QString serviceAddress(const QString& apiHost, Service service, int portOffset);

// The address ("host:port") of every service, looked up by the service. A plain value: derived once at
// start-up, then copied to whatever builds requests. Default-constructed, every address is empty.
class ServiceAddresses {
public:
    ServiceAddresses() = default;
    // Every service on `apiHost`, its port plus `portOffset`.
    static ServiceAddresses onHost(const QString& apiHost, int portOffset);

    const QString& operator[](Service service) const { return addresses_[slot(service)]; }
    QString& operator[](Service service) { return addresses_[slot(service)]; }

    bool operator==(const ServiceAddresses&) const = default;

private:
    static std::size_t slot(Service service);
    std::array<QString, kServiceCount> addresses_;
};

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
