#pragma once

#include <QString>
#include <functional>

namespace account {

struct RememberedLogin {
    bool fill = false;  // false: leave both boxes as the prefill rules say (see `clearBoxes`)
    bool clearBoxes = false;
    QString userName;
    QString password;
    bool passwordLost = false;  // a sealed password this user's key cannot open: the user types it again
    bool inKeyring = false;     // the record holds the user name only: the password is in the keyring
};

// Reads the remembered login from the client store under `storeDir`: an empty record empties both boxes,
// a record without "|" fills nothing, otherwise the user name and the unprotected password. A part that
// does not have the sealed form is an older clear-text password and is used as it is; a sealed part that
// the key cannot open leaves the password empty.
RememberedLogin readRememberedLogin(const QString& storeDir);

// Writes user name, "|", protected password. Failures lose only the remembered login.
void writeRememberedLogin(const QString& storeDir, const QString& userName, const QString& password);

// Remembers a login the platform accepted: the password into the desktop's Secret Service where one
// answers, the store then keeping the user name and "|" only (a password sealed there before, by an older
// version or a run without the service, goes with its key); else sealed in the store as by
// writeRememberedLogin. Returns at once; `done`, if given, runs on the calling thread once written.
void rememberLogin(const QString& storeDir, const QString& userName, const QString& password,
                   std::function<void(bool inKeyring)> done = {});

// What the user reads when the desktop's keyring cannot be used (locked, refused or gone): at start, with
// a password remembered there; at login, where the password is kept instead.
QString keyringUnreadableText(const QString& storeDir);
QString passwordSealedText(const QString& storeDir);

}  // namespace account
