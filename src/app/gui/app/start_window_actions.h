#pragma once

namespace account {
class LoginWindow;
}  // namespace account

namespace app {

// The login window's links: agreement, registration, web version.
void connectStartWindowActions(account::LoginWindow* window);

}  // namespace app
