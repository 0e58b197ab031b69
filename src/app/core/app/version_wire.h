#pragma once

#include <QString>

namespace app {

// The version file names the current version after the last "bh:"; without "bh:" the check passes.
bool versionFileMatches(const QString& versionFile, const QString& versionMarker);

}  // namespace app
