#pragma once

#include <QString>

namespace app {

// The one process-wide record of texts. Host and address fields are written during start-up and login,
// before any worker starts, and are only read afterwards.
struct Session {
    QString webHost;
    QString versionMarker;
    QString productName;
    QString exeName;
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
    QString balance;
    QString inviteBalance;
    QString securityQuestion;
    QString contactQq;
    QString realName;
    QString alipayAccount;
    QString announcement;
};

Session& session();

// Fills the fourteen service addresses from `apiHost`, each port plus `portOffset`.
void deriveServiceAddresses(Session& s, int portOffset);

}  // namespace app

#include "kernel/platform_access.h"

namespace app {
// The signed-in user's platform access, taken from the session after login.
kernel::PlatformAccess platformAccess();
}  // namespace app
