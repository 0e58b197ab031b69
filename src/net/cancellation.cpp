/*
 * Keeps one stop flag pointer per thread; nested scopes put back the one before, so they must end
 * in reverse order.
 */
#include "net/cancellation.h"

namespace net {
namespace {
thread_local const std::atomic<bool>* currentFlag = nullptr;
}

CancelScope::CancelScope(const std::atomic<bool>* flag) : previous_(currentFlag) {
    currentFlag = flag;
}

CancelScope::~CancelScope() {
    currentFlag = previous_;
}

bool transferCancelled() {
    return currentFlag && currentFlag->load();
}

}  // namespace net
