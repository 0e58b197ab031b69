#pragma once

#include <QString>

#include "kernel/account_display.h"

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

    QString apiAddress82;
    QString apiAddress83;
    QString apiAddress283;
    QString apiAddress85;
    QString apiAddress81;
    QString apiAddress107;
    QString apiAddress6581;
    QString apiAddress38123;
    QString apiAddress130;
    QString apiAddress1780;
    QString apiAddress38123b;
    QString apiAddress288;
    QString apiAddress1500;
    QString apiAddress1600;

    QString userName;
    QString password;
};

Session& session();
// The account figures of the signed-in user, owned here and handed to what shows or refreshes them.
kernel::AccountDisplay& accountDisplay();

// Fills the fourteen service addresses from `apiHost`, each port plus `portOffset`.
void deriveServiceAddresses(Session& s, int portOffset);

}  // namespace app

#include "kernel/platform_access.h"

namespace app {
// The signed-in user's platform access, taken from the session after login.
kernel::PlatformAccess platformAccess();
}  // namespace app
