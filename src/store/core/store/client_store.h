#pragma once

#include <QString>

namespace store {

// Prepares the client's store at start-up: creates `storeDir` (mode 0700, with any missing parents), the
// settings database and all of its tables, then opens it. Existing directories are kept as they are. The
// bootstrap ignores the result; it says whether the settings database could be opened.
bool prepareClientStore(const QString& storeDir);

// Makes `storeDir` (with any missing parents) and gives it mode 0700 whatever mode it had, so an
// existing directory or one given on the command line is not left readable by others. False when that
// cannot be done.
bool makeStoreDirectoryPrivate(const QString& storeDir);

}  // namespace store
