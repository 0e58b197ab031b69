#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace store {

// An opaque 32-bit value standing for a routine; it means nothing outside the running process.
using RoutineRef = quint32;

// The client's small persistent store. A database is a directory under a base directory, a table a
// directory inside it, a record a chain of directories derived from its key's GBK bytes, and every field of
// a record one file named field + ".数据" holding the value's bare bytes (numbers little-endian, text in
// GBK). The object only remembers the base directory and the selected database: it holds no open files and
// no cache, it is a plain value to copy, and every call works directly on the file system.
//
// Operations that report reasons take `error` last: on failure it is replaced by one of the store's fixed
// failure texts where one applies, on success it is left as it was.
class TableStore {
public:
    // Selects the database and creates its directory; false (with the database still selected) when it
    // exists already. An empty database name fails at once.
    bool createDatabase(const QString& baseDir, const QString& database, QString& error);
    // Selects the database if its directory exists.
    bool openDatabase(const QString& baseDir, const QString& database);
    // Deletes the database directory with everything under it. Does not touch the selection.
    static bool dropDatabase(const QString& baseDir, const QString& database);

    bool createTable(const QString& table, QString& error);
    bool dropTable(const QString& table, QString& error);
    // Removes one field of a record: true also for a field that does not exist, as long as the record
    // directory exists.
    bool deleteField(const QString& table, const QString& key, const QString& field, QString& error);
    // The record directory with a trailing "/", or the empty text on failure.
    QString recordPath(const QString& table, const QString& key, QString& error) const;

    // Typed reads: true and the value, or false with `value` untouched. A file shorter than the type
    // reads as if padded with zero bytes.
    bool readShort(const QString& table, const QString& key, const QString& field, qint16& value,
                   QString& error) const;
    bool readBool(const QString& table, const QString& key, const QString& field, bool& value,
                  QString& error) const;
    bool readDateTime(const QString& table, const QString& key, const QString& field, QDateTime& value,
                      QString& error) const;
    bool readDouble(const QString& table, const QString& key, const QString& field, double& value,
                    QString& error) const;
    bool readText(const QString& table, const QString& key, const QString& field, QString& value,
                  QString& error) const;
    bool readFloat(const QString& table, const QString& key, const QString& field, float& value,
                   QString& error) const;
    bool readInt64(const QString& table, const QString& key, const QString& field, qint64& value,
                   QString& error) const;
    bool readInt(const QString& table, const QString& key, const QString& field, qint32& value,
                 QString& error) const;
    bool readRoutine(const QString& table, const QString& key, const QString& field, RoutineRef& value,
                     QString& error) const;
    bool readByte(const QString& table, const QString& key, const QString& field, quint8& value,
                  QString& error) const;
    bool readBytes(const QString& table, const QString& key, const QString& field, QByteArray& value,
                   QString& error) const;

    // Typed writes: true when the field file holds the new value. Each replaces the file in one step.
    bool writeShort(const QString& table, const QString& key, const QString& field, qint16 value,
                    QString& error);
    bool writeByte(const QString& table, const QString& key, const QString& field, quint8 value,
                   QString& error);
    bool writeInt(const QString& table, const QString& key, const QString& field, qint32 value,
                  QString& error);
    bool writeFloat(const QString& table, const QString& key, const QString& field, float value,
                    QString& error);
    bool writeBool(const QString& table, const QString& key, const QString& field, bool value,
                   QString& error);
    bool writeText(const QString& table, const QString& key, const QString& field, const QString& value,
                   QString& error);
    bool writeBytes(const QString& table, const QString& key, const QString& field, const QByteArray& value,
                    QString& error);
    bool writeInt64(const QString& table, const QString& key, const QString& field, qint64 value,
                    QString& error);
    bool writeDateTime(const QString& table, const QString& key, const QString& field, const QDateTime& value,
                       QString& error);
    bool writeDouble(const QString& table, const QString& key, const QString& field, double value,
                     QString& error);
    bool writeRoutine(const QString& table, const QString& key, const QString& field, RoutineRef value,
                      QString& error);

    // Read-modify-write under one process-wide lock, so concurrent additions all take effect. A field
    // that does not exist is not started from zero: the addition fails.
    bool addDouble(const QString& table, const QString& key, const QString& field, double amount,
                   QString& error);
    // The sum saturates at the limits of a 32-bit integer.
    bool addInt(const QString& table, const QString& key, const QString& field, qint32 amount,
                QString& error);

private:
    enum class EmptyKey { Silent, Invalid, TableKeyInvalid, KeyWrong };
    enum class WritePacing { YieldBeforeEach, PauseBetween };

    bool checkDatabase(QString& error) const;
    bool checkTableName(const QString& table, QString& error) const;
    bool checkRecord(const QString& table, const QString& key, EmptyKey emptyKey, QString& error) const;
    QString tableDirectory(const QString& table) const;
    QString recordDirectory(const QString& table, const QString& key) const;
    QString fieldPath(const QString& table, const QString& key, const QString& field) const;
    void createRecordDirectory(const QString& table, const QString& key) const;

    bool readField(const QString& table, const QString& key, const QString& field, EmptyKey emptyKey,
                   QByteArray& bytes, QString& error) const;
    bool writeField(const QString& table, const QString& key, const QString& field, EmptyKey emptyKey,
                    WritePacing pacing, const QByteArray& bytes, QString& error);
    static bool writeWithRetries(const QString& path, const QByteArray& bytes, WritePacing pacing);
    template <typename Number>
    bool addNumber(const QString& table, const QString& key, const QString& field, Number amount,
                   QString& error);

    QString m_baseDir;
    QString m_database;
};

}  // namespace store
