#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "net/api_url.h"

namespace net {

// One endpoint of the platform API. `params` are the keys after "&password=" in the order sent; an entry
// "key=value" is a constant. Where an endpoint is called in more than one form, `params` is the first
// form and `otherForms` holds the rest.
struct Endpoint {
    QString path;
    Service service;
    QStringList params;
    QList<QStringList> otherForms;
};

// Every endpoint the client calls, one entry per (path, service address) pair.
const QList<Endpoint>& endpointCatalogue();

// The entry of a path on a service; nullptr when there is none.
const Endpoint* findEndpoint(const QString& path, Service service);

}  // namespace net
