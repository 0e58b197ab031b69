// Every fixed failure text of the store, the case that sets it, the order in which the checks apply, and
// the cases that must leave the caller's error text alone.
#include "store/table_store.h"
#include "store_test_support.h"

#include <QDir>
#include <QTest>

using store::TableStore;
using store::test::StoreFixture;

namespace {

// Put into the error before a call, so that a call which sets no text can be told from one which
// clears it or sets another.
const QString kBefore = QStringLiteral("调用前的文本");

// The operations that take a table, in the store's order.
QStringList tableOperations() {
    return {QStringLiteral("createTable"), QStringLiteral("dropTable"), QStringLiteral("deleteField"),
            QStringLiteral("recordPath"),  QStringLiteral("readText"),  QStringLiteral("writeText")};
}

bool isTableOperation(const QString& op) {
    return op == u"createTable" || op == u"dropTable";
}
bool isRead(const QString& op) {
    return op.startsWith(u"read");
}
bool isWrite(const QString& op) {
    return op.startsWith(u"write");
}

// The arguments of one call. Setting only table and key leaves a field name that the test never
// writes, which is what the "missing field" scenario relies on.
struct Call {
    QString table;
    QString key;
    QString field = QStringLiteral("字段");
    bool emptyValue = false;
};

// Operations without an out value set only ok, so outValueTouched stays false for them.
struct Outcome {
    bool ok = false;
    bool outValueTouched = false;
};

Outcome perform(TableStore& store, const QString& op, const Call& call, QString& error) {
    if (op == u"createTable") return {store.createTable(call.table, error)};
    if (op == u"dropTable") return {store.dropTable(call.table, error)};
    if (op == u"deleteField") return {store.deleteField(call.table, call.key, call.field, error)};
    if (op == u"recordPath") return {!store.recordPath(call.table, call.key, error).isEmpty()};
    if (isRead(op)) {
        const QString before = QStringLiteral("原值");
        QString value = before;
        const bool ok = store.readText(call.table, call.key, call.field, value, error);
        return {ok, value != before};
    }
    const QString value = call.emptyValue ? QString() : QStringLiteral("样本");
    return {store.writeText(call.table, call.key, call.field, value, error)};
}

// The text an empty key sets, or a null text where the error must stay untouched.
QString emptyKeyText(const QString& op) {
    if (op == u"readText") return QStringLiteral("标识无效");
    if (op == u"writeText") return QStringLiteral("表标识无效");
    return {};
}

}  // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for each
// row. The fixture is built inside the slot, so each row works in a fresh temporary directory.
class TableStoreFailuresTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void operationsReportTheirFixedTexts_data();
    void operationsReportTheirFixedTexts();
    void createDatabaseWithEmptyNameFailsAtOnce();
    void tableCreationAndDeletionFailures_data();
    void tableCreationAndDeletionFailures();
};

void TableStoreFailuresTest::operationsReportTheirFixedTexts_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");  // null: the error text stays as it was

    auto row = [](const QString& op, const QString& scenario, bool ok, const QString& text) {
        QTest::addRow("%s, %s", qPrintable(op), qPrintable(scenario)) << op << scenario << ok << text;
    };
    for (const QString& op : tableOperations()) {
        // Each scenario also empties everything checked after it, so the first failing check must win.
        row(op, QStringLiteral("no base directory"), false, QStringLiteral("库没有打开"));
        row(op, QStringLiteral("no database"), false, QStringLiteral("库不存在"));
        row(op, QStringLiteral("empty table name"), false,
            isTableOperation(op) ? QStringLiteral("表名长度不能低于1字节") : QStringLiteral("表不存在"));
        if (isTableOperation(op)) continue;

        row(op, QStringLiteral("empty key"), false, emptyKeyText(op));
        if (op == u"writeText")
            row(op, QStringLiteral("empty value"), false, QStringLiteral("禁止空数据"));

        // A field never written, in a record that exists.
        if (isRead(op)) row(op, QStringLiteral("missing field"), false, QStringLiteral("不存在"));
        if (isWrite(op) || op == u"deleteField" || op == u"recordPath")
            row(op, QStringLiteral("missing field"), true, QString());

        // A table whose directory does not exist.
        if (isRead(op)) row(op, QStringLiteral("missing table"), false, QStringLiteral("不存在"));
        if (isWrite(op)) row(op, QStringLiteral("missing table"), false, QStringLiteral("写入失败"));
        if (op == u"deleteField") row(op, QStringLiteral("missing table"), false, QString());
        if (op == u"recordPath") row(op, QStringLiteral("missing table"), true, QString());
    }
}

void TableStoreFailuresTest::operationsReportTheirFixedTexts() {
    QFETCH(QString, op);
    QFETCH(QString, scenario);
    QFETCH(bool, ok);
    QFETCH(QString, text);

    StoreFixture f;
    QString error;
    // Creates the record through another field, so that in the "missing field" scenario only the
    // field is absent and not the record directory.
    QVERIFY(f.store.writeText(QStringLiteral("表"), QStringLiteral("键"), QStringLiteral("别的"),
                              QStringLiteral("x"), error));
    Call call{QStringLiteral("表"), QStringLiteral("键")};
    // Scenarios change the selection of this copy only. The fixture's own store keeps its database
    // and can be used for the check at the end.
    TableStore store = f.store;
    if (scenario == u"no base directory") {
        // A default-constructed store has neither a base directory nor a database.
        store = TableStore();
        call = {QString(), QString(), QString(), true};
    } else if (scenario == u"no database") {
        // Opening with an empty name succeeds and leaves the base set without a database, which is
        // the state this scenario needs.
        QVERIFY(store.openDatabase(f.dir.path(), QString()));
        call = {QString(), QString(), QString(), true};
    } else if (scenario == u"empty table name") {
        call = {QString(), QString(), QString(), true};
    } else if (scenario == u"empty key") {
        call.key.clear();
        // The value is emptied along with the key, so writeText has to report the key and not
        // "禁止空数据".
        call.emptyValue = true;
    } else if (scenario == u"empty value") {
        call.emptyValue = true;
    } else if (scenario == u"missing table") {
        call.table = QStringLiteral("无此表");
    }

    error = kBefore;
    const Outcome outcome = perform(store, op, call, error);
    QCOMPARE(outcome.ok, ok);
    // isNull and not isEmpty decides: a null text in the row means that the error must still hold
    // kBefore.
    QCOMPARE(error, text.isNull() ? kBefore : text);
    if (!ok) QVERIFY2(!outcome.outValueTouched, "a failed read changed its out value");
    // A refused write must not have put the field into the fixture's table by another route.
    if (!ok && isWrite(op)) {
        QString value;
        QVERIFY(!f.store.readText(QStringLiteral("表"), QStringLiteral("键"), QStringLiteral("字段"), value,
                                  error));
    }
}

void TableStoreFailuresTest::createDatabaseWithEmptyNameFailsAtOnce() {
    StoreFixture f;
    QString error = kBefore;
    // Another base directory is passed with the empty name, so a store that took over the base
    // before checking the name would show it in the path below.
    QVERIFY(!f.store.createDatabase(f.dir.path() + QStringLiteral("/其他"), QString(), error));
    QCOMPARE(error, QStringLiteral("0001|数据库名必须1字节以上"));
    // The object keeps its selection.
    error = kBefore;
    // The key "a" is the single byte 97, which gives the one level "97".
    QCOMPARE(f.store.recordPath(QStringLiteral("表"), QStringLiteral("a"), error),
             f.tablePath() + QStringLiteral("/97/"));
    QCOMPARE(error, kBefore);
}

void TableStoreFailuresTest::tableCreationAndDeletionFailures_data() {
    QTest::addColumn<QString>("case_");
    QTest::addColumn<QString>("text");
    QTest::newRow("create existing table") << "createExisting" << QStringLiteral("表已存在");
    QTest::newRow("create in a missing database directory")
        << "createWithoutDatabase" << QStringLiteral("创建表失败");
    QTest::newRow("drop missing table") << "dropMissing" << QStringLiteral("表不存在");
}

void TableStoreFailuresTest::tableCreationAndDeletionFailures() {
    QFETCH(QString, case_);
    QFETCH(QString, text);
    StoreFixture f;
    QString error = kBefore;
    bool ok = true;
    if (case_ == u"createExisting") {
        ok = f.store.createTable(QStringLiteral("表"), error);
    } else if (case_ == u"createWithoutDatabase") {
        // Removes the directory behind the store's back. The store still has the database
        // selected, so createTable gets past its selection checks and fails at making the
        // directory.
        QVERIFY(QDir(f.dir.path() + QStringLiteral("/库")).removeRecursively());
        ok = f.store.createTable(QStringLiteral("表"), error);
        // The failed call must not have recreated the missing parent directory on the way.
        QVERIFY(!QFileInfo::exists(f.dir.path() + QStringLiteral("/库")));
    } else {
        ok = f.store.dropTable(QStringLiteral("无此表"), error);
    }
    QVERIFY(!ok);
    QCOMPARE(error, text);
}

// The tests need no window system, so they run on a QCoreApplication.
QTEST_GUILESS_MAIN(TableStoreFailuresTest)
#include "table_store_failures_test.moc"
