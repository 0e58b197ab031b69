/*
 * Holds the one session and the one set of account figures, each built on first use.
 */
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

// Called before login, this carries the web host but an empty account.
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
