#include <QTemporaryDir>
#include <cstdlib>

#include "account/password_protection.h"
#include "account/remembered_login.h"
#include "fuzz_input.h"
#include "net/cookie_store.h"
#include "store/client_records.h"
#include "store/client_store.h"
#include "store/field_file.h"
#include "store/record_path.h"
#include "store/table_store.h"

// The files the client reads back from its store directory, with the input as their bytes: a field
// file of the table store (read as text), the remembered login with its sealed password, and the
// cookie file. The store has a key file of fixed bytes, so sealed seeds open and their mutations reach
// the cipher's check.
namespace {

struct FuzzStore {
    QTemporaryDir dir;
    QString storeDir;
    QString loginFile;
    QString cookieFile;

    FuzzStore() : storeDir(dir.path() + QStringLiteral("/store")) {
        store::prepareClientStore(storeDir);
        store::fs::replaceAtomically(storeDir + QStringLiteral("/.login-key"), QByteArray(32, '\x5A'));
        const auto& login = store::client::kRememberedLogin;
        store::TableStore db;
        db.openDatabase(storeDir, store::client::kDatabase);
        QString error;
        db.writeText(login.table, login.key, login.field, QStringLiteral("x"), error);
        loginFile = store::joinPath({db.recordPath(login.table, login.key, error), store::fieldFileName(login.field)});
        cookieFile = dir.path() + QStringLiteral("/cookies.txt");
    }
};

FuzzStore& fuzzStore() {
    static FuzzStore instance;
    return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStore& s = fuzzStore();
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    if (!store::fs::replaceAtomically(s.loginFile, bytes)) std::abort();

    store::TableStore db;
    db.openDatabase(s.storeDir, store::client::kDatabase);
    const auto& f = store::client::kRememberedLogin;
    QString error, text;
    db.readText(f.table, f.key, f.field, text, error);

    const account::RememberedLogin login = account::readRememberedLogin(s.storeDir);
    if (login.passwordLost && !login.password.isEmpty()) std::abort();
    account::looksProtected(text);
    account::unprotectPassword(text, s.storeDir);

    if (!store::fs::replaceAtomically(s.cookieFile, bytes)) std::abort();
    net::setCookieStoreFile(s.cookieFile);
    for (const QByteArray& line : bytes.split('\n')) net::storedCookies(line.left(line.indexOf('\t')));
    net::setCookieStoreFile(QString());
    return 0;
}
