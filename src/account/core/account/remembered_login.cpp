#include "account/remembered_login.h"

#include <QCoreApplication>

#include "account/password_keyring.h"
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
    result.inKeyring = parts[1].isEmpty();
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

namespace {
void writeRecord(const QString& storeDir, const QString& text) {
    store::TableStore db;
    db.openDatabase(storeDir, store::client::kDatabase);
    const auto& record = store::client::kRememberedLogin;
    QString error;
    db.writeText(record.table, record.key, record.field, text, error);
}
}  // namespace

void writeRememberedLogin(const QString& storeDir, const QString& userName, const QString& password) {
    const QString sealed = protectPassword(password, storeDir);
    // Never fall back to storing the password in the clear.
    if (sealed.isEmpty()) return;
    writeRecord(storeDir, userName + QLatin1Char('|') + sealed);
}

void rememberLogin(const QString& storeDir, const QString& userName, const QString& password,
                   std::function<void(bool inKeyring)> done) {
    // The client remembers one login: the keyring forgets the one this replaces.
    const RememberedLogin before = readRememberedLogin(storeDir);
    const QString replaced = before.inKeyring && before.userName != userName ? before.userName : QString();
    // The application holds the writes: they finish after the window that asked for them is gone.
    QObject* app = QCoreApplication::instance();
    writeKeyringPassword(userName, password, app, [storeDir, userName, password, replaced, done, app](bool stored) {
        if (stored) {
            writeRecord(storeDir, userName + QLatin1Char('|'));
            forgetProtectionKey(storeDir);
        } else {
            writeRememberedLogin(storeDir, userName, password);
        }
        if (replaced.isEmpty()) {
            if (done) done(stored);
            return;
        }
        deleteKeyringPassword(replaced, app, [done, stored](bool) {
            if (done) done(stored);
        });
    });
}

QString keyringUnreadableText(const QString& storeDir) {
    return QStringLiteral("无法使用系统钥匙环（已锁定或不可用），记住的密码未能取回，请重新输入。"
                          "登录后密码将加密保存在本机：%1")
        .arg(storeDir);
}

QString passwordSealedText(const QString& storeDir) {
    return QStringLiteral("无法使用系统钥匙环，记住的密码已加密保存在本机：%1").arg(storeDir);
}

}  // namespace account
