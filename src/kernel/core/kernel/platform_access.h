#pragma once

#include <QList>
#include <QString>

#include "net/api_url.h"
#include "net/endpoints.h"

namespace kernel {

// The signed-in user's way to the platform: the web host, the service addresses fixed at start-up and
// the account's credentials. A plain value: a worker takes its own copy when it starts.
struct PlatformAccess {
    QString webHost;
    net::ServiceAddresses services;
    QString userName;
    QString password;

    // The request URL of an endpoint of the catalogue: its service's address, its path, the account, then
    // the pairs, as net::buildApiUrl builds it.
    QString url(net::Api api, const QList<net::ApiParam>& params = {}) const;
    // The same with an explicit address and path (requests outside the catalogue's endpoints).
    QString url(const QString& serviceAddress, const QString& path,
                const QList<net::ApiParam>& params = {}) const;
    // The address of a service ("host:port").
    QString address(net::Service service) const;
    // A file on the web host.
    QString webUrl(const QString& path) const;
};

}  // namespace kernel
