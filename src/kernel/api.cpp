/*
 * Builds platform addresses, with the account taken from the session at the time of the call or
 * given explicitly.
 */
#include "kernel/api.h"

#include "app/session.h"

namespace kernel {

QString apiUrl(const QString& serviceAddress, const QString& path, const QList<net::ApiParam>& params) {
    const app::Session& s = app::session();
    return net::buildApiUrl(serviceAddress, path, s.userName, s.password, params);
}

QString apiUrlFor(const QString& serviceAddress, const QString& path, const QString& user,
                  const QString& password, const QList<net::ApiParam>& params) {
    return net::buildApiUrl(serviceAddress, path, user, password, params);
}

QString webUrl(const QString& path) {
    // Host and path are joined as they stand, so the slash between them must come from one of
    // them.
    return QStringLiteral("http://") + app::session().webHost + path;
}

}  // namespace kernel
