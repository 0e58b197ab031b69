#pragma once

#include "app/options.h"

namespace ui {
class LoginWindow;
}

namespace app {

// Shows the login window at once and runs its start-up; a successful login opens the main window.
// Returns the login window (owned by itself: it deletes on close).
ui::LoginWindow* startClient(const Options& options);

// Applies the client's look: a CJK-capable font and one consistent style for all windows.
void applyClientLook();

}  // namespace app
