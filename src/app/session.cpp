#include "app/session.h"

#include "net/endpoints.h"

namespace app {

Session& session() {
    static Session instance;
    return instance;
}

kernel::AccountDisplay& accountDisplay() {
    static kernel::AccountDisplay instance;
    return instance;
}

}  // namespace app

namespace app {

kernel::PlatformAccess platformAccess() {
    const Session& s = session();
    kernel::PlatformAccess a;
    a.webHost = s.webHost;
    a.services = s.services;
    a.userName = s.userName;
    a.password = s.password;
    return a;
}

}  // namespace app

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
