#pragma once

#include <functional>

namespace app {

// Ends the own process at once, exit code 0, without further clean-up. Callers return right after it:
// under a test hook it records the request and returns.
void terminateSelf();

// Tests replace the ending with a recorder.
void setTerminateHook(std::function<void()> hook);
// True once terminateSelf ran under a test hook.
bool terminateRequested();

}  // namespace app
