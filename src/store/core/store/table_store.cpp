#include "store/table_store.h"

#include "net/gbk.h"
#include "store/field_file.h"
#include "store/record_path.h"
#include "store/value_codec.h"

#include <QDir>

#include <algorithm>
#include <chrono>
#include <limits>
#include <mutex>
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
const QString kKeyWrong = QStringLiteral("标识错误");
const QString kMissing = QStringLiteral("不存在");
const QString kReadFailed = QStringLiteral("读取失败");
const QString kWriteFailed = QStringLiteral("写入失败");
const QString kEmptyData = QStringLiteral("禁止空数据");

// A reader gives up after this many reads that yield nothing, pausing 1 ms after each; a writer after this
// many failed attempts.
constexpr int kReadAttempts = 100;
constexpr int kWriteAttempts = 99;
constexpr auto kRetryPause = std::chrono::milliseconds(1);

// Serialises the read-modify-write of every addition in the process, whatever object or field.
std::mutex& additionLock() {
    static std::mutex lock;
    return lock;
}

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

bool TableStore::readShort(const QString& table, const QString& key, const QString& field, qint16& value,
                           QString& error) const {
    QByteArray bytes;
    if (!readField(table, key, field, EmptyKey::Silent, bytes, error)) return false;
    value = decodeLittleEndian<qint16>(bytes);
    return true;
}

bool TableStore::readBool(const QString& table, const QString& key, const QString& field, bool& value,
                          QString& error) const {
    QByteArray bytes;
    if (!readField(table, key, field, EmptyKey::Silent, bytes, error)) return false;
    value = decodeLittleEndian<qint32>(bytes) != 0;
    return true;
}

bool TableStore::readDateTime(const QString& table, const QString& key, const QString& field,
                              QDateTime& value, QString& error) const {
    QByteArray bytes;
    if (!readField(table, key, field, EmptyKey::KeyWrong, bytes, error)) return false;
    value = fromOleDate(decodeLittleEndian<double>(bytes));
    return true;
}

bool TableStore::readDouble(const QString& table, const QString& key, const QString& field, double& value,
                            QString& error) const {
    QByteArray bytes;
    if (!readField(table, key, field, EmptyKey::Silent, bytes, error)) return false;
    value = decodeLittleEndian<double>(bytes);
    return true;
}

bool TableStore::readText(const QString& table, const QString& key, const QString& field, QString& value,
                          QString& error) const {
    QByteArray bytes;
    if (!readField(table, key, field, EmptyKey::Invalid, bytes, error)) return false;
    value = net::fromGbk(bytes);
    return true;
}

bool TableStore::readFloat(const QString& table, const QString& key, const QString& field, float& value,
                           QString& error) const {
    QByteArray bytes;
    if (!readField(table, key, field, EmptyKey::Silent, bytes, error)) return false;
    value = decodeLittleEndian<float>(bytes);
    return true;
}

bool TableStore::readInt64(const QString& table, const QString& key, const QString& field, qint64& value,
                           QString& error) const {
    QByteArray bytes;
    if (!readField(table, key, field, EmptyKey::Silent, bytes, error)) return false;
    value = decodeLittleEndian<qint64>(bytes);
    return true;
}

bool TableStore::readInt(const QString& table, const QString& key, const QString& field, qint32& value,
                         QString& error) const {
    QByteArray bytes;
    if (!readField(table, key, field, EmptyKey::Silent, bytes, error)) return false;
    value = decodeLittleEndian<qint32>(bytes);
    return true;
}

bool TableStore::readRoutine(const QString& table, const QString& key, const QString& field,
                             RoutineRef& value, QString& error) const {
    QByteArray bytes;
    if (!readField(table, key, field, EmptyKey::Silent, bytes, error)) return false;
    value = decodeLittleEndian<RoutineRef>(bytes);
    return true;
}

bool TableStore::readByte(const QString& table, const QString& key, const QString& field, quint8& value,
                          QString& error) const {
    QByteArray bytes;
    if (!readField(table, key, field, EmptyKey::Silent, bytes, error)) return false;
    value = decodeLittleEndian<quint8>(bytes);
    return true;
}

bool TableStore::readBytes(const QString& table, const QString& key, const QString& field, QByteArray& value,
                           QString& error) const {
    QByteArray bytes;
    if (!readField(table, key, field, EmptyKey::Silent, bytes, error)) return false;
    value = bytes;
    return true;
}

bool TableStore::writeShort(const QString& table, const QString& key, const QString& field, qint16 value,
                            QString& error) {
    return writeField(table, key, field, EmptyKey::Invalid, WritePacing::YieldBeforeEach,
                      encodeLittleEndian(value), error);
}

bool TableStore::writeByte(const QString& table, const QString& key, const QString& field, quint8 value,
                           QString& error) {
    return writeField(table, key, field, EmptyKey::Invalid, WritePacing::YieldBeforeEach,
                      encodeLittleEndian(value), error);
}

bool TableStore::writeInt(const QString& table, const QString& key, const QString& field, qint32 value,
                          QString& error) {
    return writeField(table, key, field, EmptyKey::Invalid, WritePacing::YieldBeforeEach,
                      encodeLittleEndian(value), error);
}

bool TableStore::writeFloat(const QString& table, const QString& key, const QString& field, float value,
                            QString& error) {
    return writeField(table, key, field, EmptyKey::Invalid, WritePacing::YieldBeforeEach,
                      encodeLittleEndian(value), error);
}

bool TableStore::writeBool(const QString& table, const QString& key, const QString& field, bool value,
                           QString& error) {
    return writeField(table, key, field, EmptyKey::Invalid, WritePacing::YieldBeforeEach,
                      encodeLittleEndian<qint32>(value ? 1 : 0), error);
}

bool TableStore::writeText(const QString& table, const QString& key, const QString& field,
                           const QString& value, QString& error) {
    return writeField(table, key, field, EmptyKey::TableKeyInvalid, WritePacing::PauseBetween,
                      net::toGbk(value), error);
}

bool TableStore::writeBytes(const QString& table, const QString& key, const QString& field,
                            const QByteArray& value, QString& error) {
    return writeField(table, key, field, EmptyKey::Silent, WritePacing::YieldBeforeEach, value, error);
}

bool TableStore::writeInt64(const QString& table, const QString& key, const QString& field, qint64 value,
                            QString& error) {
    return writeField(table, key, field, EmptyKey::Invalid, WritePacing::YieldBeforeEach,
                      encodeLittleEndian(value), error);
}

bool TableStore::writeDateTime(const QString& table, const QString& key, const QString& field,
                               const QDateTime& value, QString& error) {
    return writeField(table, key, field, EmptyKey::Invalid, WritePacing::YieldBeforeEach,
                      encodeLittleEndian(toOleDate(value)), error);
}

bool TableStore::writeDouble(const QString& table, const QString& key, const QString& field, double value,
                             QString& error) {
    return writeField(table, key, field, EmptyKey::Invalid, WritePacing::YieldBeforeEach,
                      encodeLittleEndian(value), error);
}

bool TableStore::writeRoutine(const QString& table, const QString& key, const QString& field,
                              RoutineRef value, QString& error) {
    return writeField(table, key, field, EmptyKey::Invalid, WritePacing::YieldBeforeEach,
                      encodeLittleEndian(value), error);
}

bool TableStore::addDouble(const QString& table, const QString& key, const QString& field, double amount,
                           QString& error) {
    return addNumber(table, key, field, amount, error);
}

bool TableStore::addInt(const QString& table, const QString& key, const QString& field, qint32 amount,
                        QString& error) {
    return addNumber(table, key, field, amount, error);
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
        case EmptyKey::KeyWrong:
            error = kKeyWrong;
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
                            WritePacing pacing, const QByteArray& bytes, QString& error) {
    if (!checkRecord(table, key, emptyKey, error)) return false;
    if (bytes.isEmpty()) {
        error = kEmptyData;
        return false;
    }
    createRecordDirectory(table, key);
    if (writeWithRetries(fieldPath(table, key, field), bytes, pacing)) return true;
    error = kWriteFailed;
    return false;
}

bool TableStore::writeWithRetries(const QString& path, const QByteArray& bytes, WritePacing pacing) {
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        if (pacing == WritePacing::YieldBeforeEach) {
            std::this_thread::yield();
        } else if (attempt > 0) {
            std::this_thread::sleep_for(kRetryPause);
        }
        if (fs::replaceAtomically(path, bytes)) return true;
    }
    return false;
}

template <typename Number>
bool TableStore::addNumber(const QString& table, const QString& key, const QString& field, Number amount,
                           QString& error) {
    if (!checkRecord(table, key, EmptyKey::Invalid, error)) return false;
    createRecordDirectory(table, key);
    const QString path = fieldPath(table, key, field);

    const std::lock_guard guard(additionLock());
    // A missing field reads as empty, like an unreadable one: the addition never starts from zero.
    const QByteArray stored = readWithRetries(path);
    if (stored.isEmpty()) {
        error = kReadFailed;
        return false;
    }
    const double sum = static_cast<double>(decodeLittleEndian<Number>(stored)) + static_cast<double>(amount);
    Number result;
    if constexpr (std::is_integral_v<Number>) {
        // Converting an out-of-range double to an integer is undefined; saturate instead.
        result = static_cast<Number>(std::clamp(sum, static_cast<double>(std::numeric_limits<Number>::min()),
                                                static_cast<double>(std::numeric_limits<Number>::max())));
    } else {
        result = sum;
    }
    if (writeWithRetries(path, encodeLittleEndian(result), WritePacing::YieldBeforeEach)) return true;
    error = kWriteFailed;
    return false;
}

}  // namespace store
