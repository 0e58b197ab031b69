#include "app/login_hooks.h"

#include "account/login_controller.h"
#include "app/main_window_controller.h"
#include "app/session.h"
#include "net/endpoints.h"
#include "app/main_window.h"
#include "ui/widgets.h"

namespace app {

account::LoginHooks loginHooks(std::function<void()> openMainWindow) {
    account::LoginHooks hooks;
    hooks.context = [] {
        const Session& s = session();
        return account::LoginContext{s.services[net::endpoint(net::Api::SignIn).service], s.storeDir,
                                     s.loginNotice};
    };
    hooks.accepted = [](const account::SignedIn& in) {
        session().userName = in.userName;
        session().password = in.password;
        accountDisplay().setFigures(in.figures);
    };
    hooks.openMainWindow = std::move(openMainWindow);
    hooks.tell = [](const QString& line) {
        // Long enough to be read; the main window is open by the time the keyring has answered.
        constexpr int kShownMs = 30000;
        if (MainWindowController* c = mainWindowController()) ui::tellInStatusBar(c->window(), line, kShownMs);
    };
    return hooks;
}

}  // namespace app
