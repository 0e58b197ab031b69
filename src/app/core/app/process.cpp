/*
 * Ends the process, or runs an installed hook in its place and remembers the request.
 */
#include "app/process.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace app {
namespace {
std::mutex hookMutex;
std::function<void()> hook;
std::atomic<bool> requested{false};
}  // namespace

void setTerminateHook(std::function<void()> replacement) {
    std::lock_guard lock(hookMutex);
    hook = std::move(replacement);
    requested = false;
}

bool terminateRequested() {
    return requested;
}

void terminateSelf() {
    std::function<void()> h;
    {
        // Copied under the lock but called outside it, so a hook may call setTerminateHook without
        // deadlock.
        std::lock_guard lock(hookMutex);
        h = hook;
    }
    requested = true;
    if (h) {
        h();
        return;
    }
    // _exit skips the stdio flush.
    std::fflush(nullptr);
    _exit(0);
}

}  // namespace app
