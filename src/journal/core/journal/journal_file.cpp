#include "journal/journal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <cerrno>
#include <cstring>

#include "journal/journal_schema.h"
#include "kernel/clock.h"

namespace journal {
namespace {
// Inaccessible: the file is whole but this process may not read or write it (another owner after a run
// under sudo, a read-only file or file system); unlike a damaged one it is left where it is.
enum class Outcome { Ok, Locked, NewerFile, Inaccessible, Damaged, Failed };

struct Attempt {
    Outcome outcome = Outcome::Ok;
    QString detail;
};

// SQLite's primary result codes, as the driver reports them.
enum SqliteCode {
    kPerm = 3,
    kBusy = 5,
    kLocked = 6,
    kReadOnly = 8,
    kCorrupt = 11,
    kCantOpen = 14,
    kNotADb = 26
};

Attempt classify(const QSqlError& error) {
    const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    switch (error.nativeErrorCode().toInt()) {
        case kBusy:
        case kLocked:
            return {Outcome::Locked, detail};
        case kPerm:
        case kReadOnly:
            return {Outcome::Inaccessible, detail};
        case kCorrupt:
        case kCantOpen:
        case kNotADb:
            return {Outcome::Damaged, detail};
        default:
            return {Outcome::Failed, detail};
    }
}

bool createPrivateFile(const QString& path, QString& detail) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        detail = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::close(fd);
    return true;
}

// Runs a pragma and returns its first value; an error ends the attempt.
bool pragma(QSqlDatabase& db, const QString& sql, QString& value, Attempt& failure) {
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        failure = classify(q.lastError());
        return false;
    }
    value = q.next() ? q.value(0).toString() : QString();
    return true;
}

Attempt tryOpen(const QString& path, const QString& connection) {
    const QFileInfo info(path);
    QString detail;
    if (info.exists() && !info.isFile()) return {Outcome::Damaged, QStringLiteral("not a regular file")};
    if (info.exists() && (!info.isReadable() || !info.isWritable()))
        return {Outcome::Inaccessible, QStringLiteral("permission denied")};
    if (!info.exists() && !createPrivateFile(path, detail)) return {Outcome::Failed, detail};
    ::chmod(QFile::encodeName(path).constData(), 0600);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    // A second client waits this long for the lock before it is told the journal is in use.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
    if (!db.open()) return classify(db.lastError());

    Attempt failure;
    QString value;
    // Exclusive before WAL: the WAL then needs no shared-memory file, and the lock taken by the first
    // write is held until the journal closes, so two clients never write one journal.
    if (!pragma(db, QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"), value, failure)) return failure;
    if (!pragma(db, QStringLiteral("PRAGMA journal_mode = WAL"), value, failure)) return failure;
    if (value.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return {Outcome::Damaged, QStringLiteral("journal mode %1").arg(value)};
    // Full sync: a rental written before its row appears survives a power cut too.
    if (!pragma(db, QStringLiteral("PRAGMA synchronous = FULL"), value, failure)) return failure;
    if (!pragma(db, QStringLiteral("PRAGMA quick_check"), value, failure)) return failure;
    if (value != QLatin1String("ok")) return {Outcome::Damaged, value};

    QSqlError error;
    switch (migrate(db, error)) {
        case Migration::Done:
            return {};
        case Migration::NewerFile:
            return {Outcome::NewerFile, {}};
        case Migration::Failed:
            return classify(error);
    }
    return {Outcome::Failed, {}};
}

// Opens a file this process may read but not write, to read its open rentals; nothing is written to it.
// Without a WAL left beside it the file is opened as immutable: no lock and no file of ours is made next to
// a file of another owner. A WAL left by a run that was killed holds rentals too, so then it is read the
// ordinary read-only way.
bool openReadOnly(const QString& path, const QString& connection) {
    if (!QFileInfo(path).isReadable()) return false;
    const bool walLeft = QFileInfo(path + QStringLiteral("-wal")).size() > 0;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    if (walLeft) {
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
    } else {
        db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    }
    if (!db.open()) return false;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) return false;
    const int version = q.value(0).toInt();
    return version >= 1 && version <= kSchemaVersion && q.exec(QStringLiteral("SELECT count(*) FROM rentals"));
}

void removeConnection(const QString& connection) {
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Renames the file and its WAL beside it; returns the new name of the file, empty when it could not.
QString moveAside(const QString& path) {
    const QString stamp = kernel::clock().now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(path, aside)) return {};
    for (const QString& companion : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(path + companion)) QFile::rename(path + companion, aside + companion);
    return aside;
}

QString unusable(const QString& detail) {
    return QStringLiteral("无法打开租号记录（%1），本次运行不记录租号。").arg(detail);
}
}  // namespace

OpenReport openJournalFile(const QString& path, const QString& connection) {
    Attempt attempt = tryOpen(path, connection);
    if (attempt.outcome == Outcome::Ok) return {true, {}};
    removeConnection(connection);
    switch (attempt.outcome) {
        case Outcome::Locked:
            return {false, QStringLiteral("租号记录正被另一个运行中的用户端使用，本次运行不记录租号。")};
        case Outcome::NewerFile:
            return {false,
                    QStringLiteral("租号记录由更新版本的用户端写成，本版本不能使用，本次运行不记录租号。")};
        case Outcome::Inaccessible: {
            const QString problem =
                QStringLiteral("无法读写租号记录 %1（%2）。请检查该文件及其所在文件夹的所有者和权限"
                               "（例如曾以 sudo 运行过用户端），修正后重新启动用户端。")
                    .arg(QDir::toNativeSeparators(path), attempt.detail);
            if (openReadOnly(path, connection))
                return {false, problem + QStringLiteral("记录中未释放的号码已读出，本次照常释放；本次运行不记录新租的号码。"),
                        true};
            removeConnection(connection);
            return {false, problem + QStringLiteral("记录中未释放的号码将在那时释放。本次运行不记录租号。")};
        }
        case Outcome::Failed:
            return {false, unusable(attempt.detail)};
        case Outcome::Ok:
        case Outcome::Damaged:
            break;
    }
    const QString aside = moveAside(path);
    if (aside.isEmpty()) return {false, unusable(attempt.detail)};
    const Attempt fresh = tryOpen(path, connection);
    if (fresh.outcome != Outcome::Ok) {
        removeConnection(connection);
        return {false, unusable(fresh.detail)};
    }
    return {true, QStringLiteral("租号记录文件已损坏或无法读取（%1），已移到 %2，并新建了租号记录。")
                      .arg(attempt.detail, QFileInfo(aside).fileName())};
}

}  // namespace journal
