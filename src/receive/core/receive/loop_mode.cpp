#include "receive/loop_mode.h"

#include <QMutex>

namespace receive {
namespace {
QMutex mutex;
QString mode;
}  // namespace

QString receiveLoopMode() {
    QMutexLocker lock(&mutex);
    return mode;
}

void setReceiveLoopMode(const QString& value) {
    QMutexLocker lock(&mutex);
    mode = value;
}

}  // namespace receive
