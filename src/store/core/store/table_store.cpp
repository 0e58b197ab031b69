#include "store/table_store.h"

#include "net/gbk.h"
#include "store/field_file.h"
#include "store/record_path.h"

#include <QDir>

#include <chrono>
#include <thread>

namespace store {
namespace {

// The store's fixed failure texts.
const QString kDatabaseNameTooShort = QStringLiteral("0001|数据库名必须1字节以上");
const QString kNotOpen = QStringLiteral("库没有打开");
const QString kNoDatabase = QStringLiteral("库不存在");
const QString kTableNameTooShort = QStringLiteral("表名长度不能低于1字节");
const QString kTableNameSpecial = QStringLiteral("表名不能使用特殊符号");
const QString kTableExists = QStringLiteral("表已存在");
const QString kCreateTableFailed = QStringLiteral("创建表失败");
const QString kNoTable = QStringLiteral("表不存在");
const QString kKeyInvalid = QStringLiteral("标识无效");
const QString kTableKeyInvalid = QStringLiteral("表标识无效");
const QString kMissing = QStringLiteral("不存在");
const QString kReadFailed = QStringLiteral("读取失败");
const QString kWriteFailed = QStringLiteral("写入失败");
const QString kEmptyData = QStringLiteral("禁止空数据");

// A reader gives up after this many reads that yield nothing, pausing 1 ms after each; a writer after this
// many failed attempts.
constexpr int kReadAttempts = 100;
constexpr int kWriteAttempts = 99;
constexpr auto kRetryPause = std::chrono::milliseconds(1);

QByteArray readWithRetries(const QString& path) {
    for (int read = 0; read < kReadAttempts; ++read) {
        QByteArray bytes = fs::readAll(path);
        if (!bytes.isEmpty()) return bytes;
        std::this_thread::sleep_for(kRetryPause);
    }
    return {};
}

}  // namespace

bool TableStore::createDatabase(const QString& baseDir, const QString& database, QString& error) {
    if (database.isEmpty()) {
        error = kDatabaseNameTooShort;
        return false;
    }
    m_baseDir = baseDir;
    m_database = database;
    return fs::makeDirectory(joinPath({baseDir, database}));
}

bool TableStore::openDatabase(const QString& baseDir, const QString& database) {
    if (!fs::isDirectory(joinPath({baseDir, database}))) return false;
    m_baseDir = baseDir;
    m_database = database;
    return true;
}

bool TableStore::dropDatabase(const QString& baseDir, const QString& database) {
    // An empty base would turn the database into a directory at the file-system root.
    if (baseDir.isEmpty() || database.isEmpty()) return false;
    const QString path = joinPath({baseDir, database});
    if (!fs::isDirectory(path)) return false;
    return QDir(path).removeRecursively();
}

bool TableStore::createTable(const QString& table, QString& error) {
    if (!checkTableName(table, error)) return false;
    const QString path = tableDirectory(table);
    if (fs::isDirectory(path)) {
        error = kTableExists;
        return false;
    }
    if (!fs::makeDirectory(path)) {
        error = kCreateTableFailed;
        return false;
    }
    return true;
}

bool TableStore::dropTable(const QString& table, QString& error) {
    if (!checkTableName(table, error)) return false;
    const QString path = tableDirectory(table);
    if (!fs::isDirectory(path)) {
        error = kNoTable;
        return false;
    }
    return QDir(path).removeRecursively();
}

bool TableStore::deleteField(const QString& table, const QString& key, const QString& field, QString& error) {
    if (!checkRecord(table, key, EmptyKey::Silent, error)) return false;
    // The format first overwrites the field with a marker and then deletes it, which only matters where an
    // open file cannot be deleted. Here a plain unlink gives the same results: true for a deleted or absent
    // field of an existing record, false when the record directory is missing.
    if (!fs::isDirectory(recordDirectory(table, key))) return false;
    return fs::removeFile(fieldPath(table, key, field));
}

QString TableStore::recordPath(const QString& table, const QString& key, QString& error) const {
    if (!checkRecord(table, key, EmptyKey::Silent, error)) return {};
    return recordDirectory(table, key) + u'/';
}

bool TableStore::readText(const QString& table, const QString& key, const QString& field, QString& value,
                          QString& error) const {
    QByteArray bytes;
    if (!readField(table, key, field, EmptyKey::Invalid, bytes, error)) return false;
    value = net::fromGbk(bytes);
    return true;
}

bool TableStore::writeText(const QString& table, const QString& key, const QString& field,
                           const QString& value, QString& error) {
    return writeField(table, key, field, EmptyKey::TableKeyInvalid, net::toGbk(value), error);
}

bool TableStore::checkDatabase(QString& error) const {
    if (m_baseDir.isEmpty()) {
        error = kNotOpen;
        return false;
    }
    if (m_database.isEmpty()) {
        error = kNoDatabase;
        return false;
    }
    return true;
}

bool TableStore::checkTableName(const QString& table, QString& error) const {
    if (!checkDatabase(error)) return false;
    if (table.isEmpty()) {
        error = kTableNameTooShort;
        return false;
    }
    if (table.contains(u'|')) {
        error = kTableNameSpecial;
        return false;
    }
    return true;
}

bool TableStore::checkRecord(const QString& table, const QString& key, EmptyKey emptyKey,
                             QString& error) const {
    if (!checkDatabase(error)) return false;
    if (table.isEmpty()) {
        error = kNoTable;
        return false;
    }
    if (!key.isEmpty()) return true;
    switch (emptyKey) {
        case EmptyKey::Silent:
            break;
        case EmptyKey::Invalid:
            error = kKeyInvalid;
            break;
        case EmptyKey::TableKeyInvalid:
            error = kTableKeyInvalid;
            break;
    }
    return false;
}

QString TableStore::tableDirectory(const QString& table) const {
    return joinPath({m_baseDir, m_database, table});
}

QString TableStore::recordDirectory(const QString& table, const QString& key) const {
    return joinPath(QStringList{m_baseDir, m_database, table} + recordLevels(key));
}

QString TableStore::fieldPath(const QString& table, const QString& key, const QString& field) const {
    return joinPath({recordDirectory(table, key), fieldFileName(field)});
}

void TableStore::createRecordDirectory(const QString& table, const QString& key) const {
    // Level by level from the table directory down, without creating the table directory itself: a write
    // into a missing table fails. The results are ignored; the write that follows tells.
    QString path = tableDirectory(table);
    for (const QString& level : recordLevels(key)) {
        path = joinPath({path, level});
        fs::makeDirectory(path);
    }
}

bool TableStore::readField(const QString& table, const QString& key, const QString& field, EmptyKey emptyKey,
                           QByteArray& bytes, QString& error) const {
    if (!checkRecord(table, key, emptyKey, error)) return false;
    const QString path = fieldPath(table, key, field);
    if (!fs::exists(path)) {
        error = kMissing;
        return false;
    }
    bytes = readWithRetries(path);
    if (bytes.isEmpty()) {
        error = kReadFailed;
        return false;
    }
    return true;
}

bool TableStore::writeField(const QString& table, const QString& key, const QString& field, EmptyKey emptyKey,
                            const QByteArray& bytes, QString& error) {
    if (!checkRecord(table, key, emptyKey, error)) return false;
    if (bytes.isEmpty()) {
        error = kEmptyData;
        return false;
    }
    createRecordDirectory(table, key);
    if (writeWithRetries(fieldPath(table, key, field), bytes)) return true;
    error = kWriteFailed;
    return false;
}

bool TableStore::writeWithRetries(const QString& path, const QByteArray& bytes) {
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kRetryPause);
        if (fs::replaceAtomically(path, bytes)) return true;
    }
    return false;
}

}  // namespace store
