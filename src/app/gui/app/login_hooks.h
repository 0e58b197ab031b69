#pragma once

#include <functional>

namespace account {
struct LoginHooks;
}

namespace app {
// The login button's ties to the session: its start-up facts, and where an accepted login goes.
account::LoginHooks loginHooks(std::function<void()> openMainWindow);
}  // namespace app
