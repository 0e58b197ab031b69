#pragma once

namespace ui {
class LoginWindow;
}

namespace app {

// The login window's links: agreement, registration, web version.
void connectStartWindowActions(ui::LoginWindow* window);

}  // namespace app
