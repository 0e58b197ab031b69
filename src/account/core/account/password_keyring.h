#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace account {

// The remembered password in the desktop's Secret Service (GNOME Keyring, KWallet, …) through QtKeychain,
// under this service name and the user name as account.
inline const QString kKeyringService = QStringLiteral("岚鹊");

struct KeyringRead {
    enum class Outcome {
        Found,
        NotFound,   // the service answered and holds no password for the user
        NoService,  // no Secret Service answered (or it refused): the store is the place
    };
    Outcome outcome = Outcome::NoService;
    QString password;
};

// Each call returns at once; `done` runs on the calling thread's event loop when the service answered
// (a locked keyring may first ask the user to unlock it), and not at all once `context` is gone. No call
// waits, none nests an event loop.
void readKeyringPassword(const QString& userName, QObject* context, std::function<void(KeyringRead)> done);
void writeKeyringPassword(const QString& userName, const QString& password, QObject* context,
                          std::function<void(bool stored)> done);
void deleteKeyringPassword(const QString& userName, QObject* context, std::function<void(bool deleted)> done);

}  // namespace account
