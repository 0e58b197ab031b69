#include "app/login_hooks.h"

#include "account/login_controller.h"
#include "app/session.h"
#include "net/endpoints.h"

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
    return hooks;
}

}  // namespace app
