#pragma once

#include <QByteArray>
#include <QString>

namespace store {

// The client's small persistent store. A database is a directory under a base directory, a table a
// directory inside it, a record a chain of directories derived from its key's GBK bytes, and every field of
// a record one file named field + ".数据" holding its text in GBK. The object only remembers the base
// directory and the selected database: it holds no open files and no cache, it is a plain value to copy,
// and every call works directly on the file system.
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

    // Text fields (GBK on disk). A read gives true and the value, or false with `value` untouched; a
    // write is true when the field file holds the new value, replaced in one step.
    bool readText(const QString& table, const QString& key, const QString& field, QString& value,
                  QString& error) const;
    bool writeText(const QString& table, const QString& key, const QString& field, const QString& value,
                   QString& error);

private:
    enum class EmptyKey { Silent, Invalid, TableKeyInvalid };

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
                    const QByteArray& bytes, QString& error);
    static bool writeWithRetries(const QString& path, const QByteArray& bytes);

    QString m_baseDir;
    QString m_database;
};

}  // namespace store
