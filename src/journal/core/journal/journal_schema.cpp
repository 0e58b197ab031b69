#include "journal/journal_schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace journal {
namespace {
// Step n brings a file from version n - 1 to version n.
const QList<QStringList>& steps() {
    static const QList<QStringList> list{
        // 1: one row per rental. Times are seconds since the epoch (UTC); rented_day is the local date
        // of renting, which is what the statistics count by.
        {QStringLiteral("CREATE TABLE rentals ("
                        " key TEXT PRIMARY KEY,"
                        " user TEXT NOT NULL,"
                        " channel INTEGER NOT NULL,"
                        " project TEXT NOT NULL,"
                        " project_id TEXT NOT NULL,"
                        " project_name TEXT NOT NULL DEFAULT '',"
                        " number TEXT NOT NULL,"
                        " price TEXT NOT NULL DEFAULT '',"
                        " rented_at INTEGER NOT NULL,"
                        " rented_day TEXT NOT NULL,"
                        " state TEXT NOT NULL,"
                        " code TEXT NOT NULL DEFAULT '',"
                        " sms TEXT NOT NULL DEFAULT '',"
                        " changed_at INTEGER NOT NULL)"),
         QStringLiteral("CREATE INDEX rentals_by_state ON rentals(user, state)"),
         QStringLiteral("CREATE INDEX rentals_by_day ON rentals(user, rented_day, channel, project_id)"),
         QStringLiteral("CREATE INDEX rentals_by_project ON rentals(user, project_id, rented_day)")},
        // 2: every rent request, written before it is sent. outcome: "pending" until its answer came
        // (a crash leaves it so), then "rented", "refused" or "unanswered"; told: the user has heard
        // of an unanswered one.
        {QStringLiteral("CREATE TABLE rent_intents ("
                        " key TEXT PRIMARY KEY,"
                        " user TEXT NOT NULL,"
                        " channel INTEGER NOT NULL,"
                        " project TEXT NOT NULL,"
                        " project_id TEXT NOT NULL,"
                        " project_name TEXT NOT NULL DEFAULT '',"
                        " sent_at INTEGER NOT NULL,"
                        " sent_day TEXT NOT NULL,"
                        " outcome TEXT NOT NULL,"
                        " number TEXT NOT NULL DEFAULT '',"
                        " told INTEGER NOT NULL DEFAULT 0,"
                        " resolved_at INTEGER)"),
         QStringLiteral("CREATE INDEX intents_by_outcome ON rent_intents(user, outcome, told)"),
         QStringLiteral("CREATE INDEX intents_by_day ON rent_intents(user, sent_day, channel, project_id)")},
    };
    return list;
}

bool run(QSqlDatabase& db, const QString& sql, QSqlError& error) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    error = q.lastError();
    return false;
}

int userVersion(QSqlDatabase& db, bool& ok, QSqlError& error) {
    QSqlQuery q(db);
    ok = q.exec(QStringLiteral("PRAGMA user_version")) && q.next();
    if (!ok) error = q.lastError();
    return ok ? q.value(0).toInt() : 0;
}
}  // namespace

Migration migrate(QSqlDatabase& db, QSqlError& error) {
    Q_ASSERT(steps().size() == kSchemaVersion);
    // The write lock is taken even when nothing is to change: in the exclusive locking mode it is then
    // held for the whole run, which keeps a second client out.
    if (!run(db, QStringLiteral("BEGIN IMMEDIATE"), error)) return Migration::Failed;
    QSqlError ignored;
    bool ok = false;
    const int version = userVersion(db, ok, error);
    if (ok && version > kSchemaVersion) {
        run(db, QStringLiteral("ROLLBACK"), ignored);
        return Migration::NewerFile;
    }
    for (int v = version; ok && v < kSchemaVersion; ++v)
        for (const QString& sql : steps()[v]) ok = ok && run(db, sql, error);
    ok = ok && run(db, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion), error);
    if (ok && run(db, QStringLiteral("COMMIT"), error)) return Migration::Done;
    run(db, QStringLiteral("ROLLBACK"), ignored);
    return Migration::Failed;
}

}  // namespace journal
