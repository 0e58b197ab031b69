#include "receive/loop_mode.h"

#include <mutex>

namespace receive {
namespace {
std::mutex mutex;
QString mode;
}  // namespace

QString receiveLoopMode() {
    std::lock_guard lock(mutex);
    return mode;
}

void setReceiveLoopMode(const QString& value) {
    std::lock_guard lock(mutex);
    mode = value;
}

}  // namespace receive
