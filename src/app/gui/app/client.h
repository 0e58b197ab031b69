#pragma once

#include "app/options.h"

namespace account {
class LoginWindow;
}  // namespace account

namespace app {

// Shows the login window at once and runs its start-up; a successful login opens the main window.
// Returns the login window (owned by itself: it deletes on close).
account::LoginWindow* startClient(const Options& options);

// Opens a login window ready for input (start-up already done): a later login opens the main window.
account::LoginWindow* openLoginWindow();

// Loads the toolkit's own Chinese texts (standard buttons 确定 / 取消 / 是 / 否, dialogs); returns whether
// they were found.
bool installChineseTranslations();

// Applies the client's look: a CJK-capable font and one consistent style for all windows.
void applyClientLook();

}  // namespace app
