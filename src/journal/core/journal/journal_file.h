#pragma once

#include <QString>

// Opening the journal's database file, and what to do when it cannot be used as it is.
namespace journal {

inline const QString kJournalFileName = QStringLiteral("rental-journal.db");

struct OpenReport {
    bool usable = false;
    QString message;  // for the user; empty when there is nothing to say
    // Not usable, but open for reading: a file this process may read and not write. Its open rentals are
    // read and given back; nothing is written.
    bool readOnly = false;
};

// Opens the journal file at `path` (created with mode 0600 when missing) as the connection named
// `connection` of the calling thread: WAL, full sync, the exclusive locking mode, checked and migrated.
// A file that is damaged, not a database or not writable is moved aside and a fresh one made. A file
// held by another running client, or written by a newer version, is left alone and the journal is not
// usable; so is one this process may not write, which is opened read-only when it may be read. On failure
// the connection is removed again.
OpenReport openJournalFile(const QString& path, const QString& connection);

}  // namespace journal
