#pragma once

#include <QString>

namespace account {

struct RememberedLogin {
    bool fill = false;  // false: leave both boxes as the prefill rules say (see `clearBoxes`)
    bool clearBoxes = false;
    QString userName;
    QString password;
    bool passwordLost = false;  // a sealed password this user's key cannot open: the user types it again
};

// Reads the remembered login from the client store under `storeDir`: an empty record empties both boxes,
// a record without "|" fills nothing, otherwise the user name and the unprotected password. A part that
// does not have the sealed form is an older clear-text password and is used as it is; a sealed part that
// the key cannot open leaves the password empty.
RememberedLogin readRememberedLogin(const QString& storeDir);

// Writes user name, "|", protected password. Failures lose only the remembered login.
void writeRememberedLogin(const QString& storeDir, const QString& userName, const QString& password);

}  // namespace account
