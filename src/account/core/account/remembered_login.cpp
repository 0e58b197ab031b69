#include "account/remembered_login.h"

#include "account/password_protection.h"
#include "store/client_records.h"
#include "store/table_store.h"

namespace account {

RememberedLogin readRememberedLogin(const QString& storeDir) {
    RememberedLogin result;
    store::TableStore db;
    db.openDatabase(storeDir, store::client::kDatabase);
    const auto& record = store::client::kRememberedLogin;
    QString value;
    QString error;
    if (!db.readText(record.table, record.key, record.field, value, error)) value.clear();
    if (value.isEmpty()) {
        result.clearBoxes = true;
        return result;
    }
    const QStringList parts = value.split(QLatin1Char('|'));
    if (parts.size() < 2) return result;
    result.fill = true;
    result.userName = parts[0];
    if (!looksProtected(parts[1])) {
        // An older record kept the password in the clear.
        result.password = parts[1];
        return result;
    }
    // A sealed password that this user's key cannot open (the key file was lost or replaced) is not
    // put in the box: the next login would send its sealed text as the password.
    result.password = unprotectPassword(parts[1], storeDir).value_or(QString());
    result.passwordLost = result.password.isEmpty();
    return result;
}

void writeRememberedLogin(const QString& storeDir, const QString& userName, const QString& password) {
    const QString sealed = protectPassword(password, storeDir);
    // Never fall back to storing the password in the clear.
    if (sealed.isEmpty()) return;
    store::TableStore db;
    db.openDatabase(storeDir, store::client::kDatabase);
    const auto& record = store::client::kRememberedLogin;
    QString error;
    db.writeText(record.table, record.key, record.field, userName + QLatin1Char('|') + sealed, error);
}

}  // namespace account
