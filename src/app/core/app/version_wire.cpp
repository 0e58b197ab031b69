/*
 * Checks the version file's text against the client's own marker.
 */
#include "app/version_wire.h"

#include "net/text_routines.h"

namespace app {

bool versionFileMatches(const QString& versionFile, const QString& versionMarker) {
    const QString bh = QStringLiteral("bh:");
    // Empty text passes too, so it forces no update.
    if (!versionFile.contains(bh, Qt::CaseSensitive)) return true;
    return net::textAfterLast(versionFile, bh) == versionMarker;
}

}  // namespace app
