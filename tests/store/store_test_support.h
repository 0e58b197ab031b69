#pragma once

#include "store/table_store.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

namespace store::test {

// A temporary base directory with the database "库" selected and its table "表" created.
struct StoreFixture {
    StoreFixture();
    QString tablePath() const { return dir.path() + QStringLiteral("/库/表"); }

    QTemporaryDir dir;
    TableStore store;
};

// The value types of the store, by the names of its typed operations ("Short", "Bool", "DateTime", …).
QStringList valueTypes();

// Calls read<type>. `value` goes in as the out value's starting content and comes back as what the out
// value holds afterwards, so a caller can tell whether the read touched it.
bool readAs(TableStore& store, const QString& type, const QString& table, const QString& key,
            const QString& field, QVariant& value, QString& error);
// Calls write<type> with the value converted to that type.
bool writeAs(TableStore& store, const QString& type, const QString& table, const QString& key,
             const QString& field, const QVariant& value, QString& error);

// A value of the type that differs from anything the tests store; reads that fail must leave it.
QVariant sentinelOf(const QString& type);
// A non-empty value of the type.
QVariant sampleOf(const QString& type);

}  // namespace store::test
