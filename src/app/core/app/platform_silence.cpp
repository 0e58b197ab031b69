/*
 * Counts unanswered requests in a row and turns a long enough run into status text.
 */
#include "app/platform_silence.h"

namespace app {

QString PlatformSilence::note(bool answered, const QDateTime& now) {
    if (answered) {
        unanswered_ = 0;
        return {};
    }
    // Only the run's first failure sets the time; the third failure is the first to return text.
    if (unanswered_++ == 0) since_ = now;
    if (unanswered_ < kInARow) return {};
    return QStringLiteral("平台无应答（自 %1），正在重试…").arg(since_.toString(QStringLiteral("HH:mm:ss")));
}

}  // namespace app
