#pragma once

#include <QList>
#include <QString>

#include "net/api_url.h"

namespace kernel {

// A platform request URL for the logged-in user: address, path, user name, password, then the pairs.
QString apiUrl(const QString& serviceAddress, const QString& path, const QList<net::ApiParam>& params = {});

// The same for an explicit account (login and registration send the typed one).
QString apiUrlFor(const QString& serviceAddress, const QString& path, const QString& user,
                  const QString& password, const QList<net::ApiParam>& params = {});

// A file on the platform's web host.
QString webUrl(const QString& path);

}  // namespace kernel
