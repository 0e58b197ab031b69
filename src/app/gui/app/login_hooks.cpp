#include "app/login_hooks.h"

#include "account/login_controller.h"
#include "app/session.h"

namespace app {

account::LoginHooks loginHooks(std::function<void()> openMainWindow) {
    account::LoginHooks hooks;
    hooks.context = [] {
        const Session& s = session();
        return account::LoginContext{s.apiAddress82, s.storeDir, s.loginNotice};
    };
    hooks.accepted = [](const account::SignedIn& in) {
        session().userName = in.userName;
        session().password = in.password;
        accountDisplay().setFigures(in.figures);
    };
    hooks.openMainWindow = std::move(openMainWindow);
    return hooks;
}

}  // namespace app
