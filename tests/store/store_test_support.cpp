#include "store_test_support.h"

#include <QTest>

namespace store::test {

// The order matters: the database lives in the temporary directory, and createTable works on the
// database that createDatabase has just selected. QVERIFY returns from the constructor on failure,
// so a failed step skips those after it.
StoreFixture::StoreFixture() {
    QString error;
    QVERIFY(dir.isValid());
    QVERIFY(store.createDatabase(dir.path(), QStringLiteral("库"), error));
    QVERIFY(store.createTable(QStringLiteral("表"), error));
}

}  // namespace store::test
