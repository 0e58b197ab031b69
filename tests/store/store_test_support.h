#pragma once

#include "store/table_store.h"

#include <QTemporaryDir>

namespace store::test {

// A temporary base directory with the database "库" selected and its table "表" created.
struct StoreFixture {
    StoreFixture();
    QString tablePath() const { return dir.path() + QStringLiteral("/库/表"); }

    QTemporaryDir dir;
    TableStore store;
};

}  // namespace store::test
