#include "finance/invite_wire.h"

namespace finance {

QString inviteLink(const QString& linkFile, const QString& userName) {
    return linkFile.contains(QLatin1String("zc/?uid=")) ? linkFile + userName : QString();
}

}  // namespace finance
