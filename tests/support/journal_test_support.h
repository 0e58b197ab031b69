#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "journal/rental_entry.h"
#include "journal/rental_journal.h"
#include "run_to_end.h"

// Small helpers of the journal tests.
namespace journaltest {

// The journal's answer, waited for on the test's thread.
template <typename T>
T await(kernel::Work<T> answer) {
    return runToEnd(std::move(answer));
}

// Waits until the journals destroyed on `storeDir` have closed their file.
inline void closed(const QString& storeDir) {
    runToEnd(journal::RentalJournal::closed(storeDir));
}

// Waits until every write queued so far is on disk; false when one failed.
inline bool written(const journal::RentalJournal& journal, int timeoutMs = 10000) {
    return runToEnd(journal.written(timeoutMs));
}

inline journal::JournalEntry rental(const QString& number, const QDateTime& rentedAt,
                                    const QString& project = QStringLiteral("1001"), int channel = 1,
                                    const QString& user = QStringLiteral("demo01")) {
    journal::JournalEntry e;
    e.key = journal::newRentalKey();
    e.user = user;
    e.channel = channel;
    e.project = project;
    e.projectName = QStringLiteral("测试项目") + project;
    e.number = number;
    e.price = QStringLiteral("0.50");
    e.rentedAt = rentedAt;
    e.changedAt = rentedAt;
    return e;
}

// Runs one statement on the file with a connection of its own and returns its first value.
inline QVariant probe(const QString& path, const QString& sql) {
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next()) value = q.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return value;
}

}  // namespace journaltest
