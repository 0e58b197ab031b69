#pragma once

#include <QString>

#include "kernel/account_display.h"
#include "net/api_url.h"

namespace app {

// The start-up facts and the signed-in account: written during start-up and login, before any worker
// starts, and only read afterwards. Nothing outside src/app reads it: subsystems get a
// kernel::PlatformAccess, the account figures and the facts they need as parameters.
struct Session {
    QString webHost;
    QString versionMarker;
    QString productName;
    QString serviceContactId;
    QString loginNotice;
    QString apiHost;
    QString storeDir;
    // Every service's address on the API host, derived once the host is known.
    net::ServiceAddresses services;

    QString userName;
    QString password;
};

Session& session();
// The account figures of the signed-in user, owned here and handed to what shows or refreshes them.
kernel::AccountDisplay& accountDisplay();

}  // namespace app

#include "kernel/platform_access.h"

namespace app {
// The signed-in user's platform access, taken from the session after login.
kernel::PlatformAccess platformAccess();
}  // namespace app
