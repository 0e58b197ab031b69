#include "store/client_store.h"

#include "store/client_records.h"
#include "store/field_file.h"
#include "store/table_store.h"

namespace store {

bool prepareClientStore(const QString& storeDir) {
    // Each step is attempted whatever the previous ones gave: on later runs everything exists already.
    fs::makeDirectoryPath(storeDir);
    TableStore store;
    QString error;
    store.createDatabase(storeDir, client::kDatabase, error);
    for (const QString& table : client::kTables) store.createTable(table, error);
    return store.openDatabase(storeDir, client::kDatabase);
}

bool makeStoreDirectoryPrivate(const QString& storeDir) {
    return fs::makePrivateDirectoryPath(storeDir);
}

}  // namespace store
