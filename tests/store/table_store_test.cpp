#include "store/field_file.h"
#include "store/table_store.h"
#include "store_test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

using store::TableStore;
using store::test::StoreFixture;

namespace {

const QString kTable = QStringLiteral("表");
const QString kField = QStringLiteral("字段");

// A file that cannot be opened gives an empty array. The expected bytes in the rows are never
// empty, so a missing file shows up as a mismatch.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// recordPath already ends in a slash, so the field name follows directly.
QString fieldFile(const QString& recordPath, const QString& field) {
    return recordPath + field + QStringLiteral(".数据");
}

// Hidden entries are included so that a leftover working file starting with a dot is found too. A
// directory that does not exist also gives an empty list.
QStringList entriesUnder(const QString& path) {
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

class TableStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recordLevelsComeFromGbkBytes_data();
    void recordLevelsComeFromGbkBytes();
    void keysPrintingTheSameDigitsShareARecord();
    void textIsStoredAsItsBareGbkBytes_data();
    void textIsStoredAsItsBareGbkBytes();
    void neverWrittenFieldFailsAndLeavesTheValue();
    void rewriteWithAShorterValueLeavesNoTail();
    void writesLeaveOnlyTheFieldFileWithItsUtf8Name();
    void emptyValuesAreRefusedAndCreateNothing();
    void writeIntoMissingTableFailsAfterItsAttempts();
    void deleteFieldResults_data();
    void deleteFieldResults();
    void createDatabaseOfExistingDatabaseStillSelectsIt();
    void openDatabaseOfMissingDatabaseKeepsTheSelection();
    void dropDatabaseAndDropTableRemoveEverythingUnder();
    void dropDatabaseRefusesAnEmptyBase();
    void tableNamesRefuseOnlyTheBar_data();
    void tableNamesRefuseOnlyTheBar();
    void copiesAreIndependentValues();
};

// The key is turned into GBK bytes and taken two at a time. Each pair makes one directory level
// from the decimal values of its bytes, written side by side without padding, and an odd last byte
// makes a level of its own. So "abc" is 97, 98, 99 and gives "9798/99".
void TableStoreTest::recordLevelsComeFromGbkBytes_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("levels");
    QTest::newRow("one byte") << QStringLiteral("1") << QStringLiteral("49");
    QTest::newRow("two bytes") << QStringLiteral("ab") << QStringLiteral("9798");
    QTest::newRow("odd byte count") << QStringLiteral("abc") << QStringLiteral("9798/99");
    // In GBK these two characters are the bytes 203, 249, 211 and 208, so each character fills one
    // level.
    QTest::newRow("所有") << QStringLiteral("所有") << QStringLiteral("203249/211208");
    QTest::newRow("用户") << QStringLiteral("用户") << QStringLiteral("211195/187167");
    // Pairs are counted in bytes and not in characters: "a" is 97 and the next character is 203,
    // 249, so its two bytes land in different levels.
    QTest::newRow("pair across characters") << QStringLiteral("a所") << QStringLiteral("97203/249");
    QTest::newRow("control bytes") << QStringLiteral("\x01\x17") << QStringLiteral("123");
    // The slash and the dots below become numbers, so a key can neither add a level of its own nor
    // climb out of the table directory.
    QTest::newRow("separator in key") << QStringLiteral("/") << QStringLiteral("47");
    QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("4646");
    QTest::newRow("euro is 0x80") << QStringLiteral("€") << QStringLiteral("128");
    // The character takes two UTF-16 units but is replaced by a single question mark, byte 63, and
    // not by two.
    QTest::newRow("not in GBK becomes ?") << QStringLiteral("😀") << QStringLiteral("63");
}

void TableStoreTest::recordLevelsComeFromGbkBytes() {
    QFETCH(QString, key);
    QFETCH(QString, levels);
    StoreFixture f;
    QString error = QStringLiteral("之前");
    // The path is asked for before anything is written, so it has to come from the key alone and
    // not from what is on disk.
    QCOMPARE(f.store.recordPath(kTable, key, error), f.tablePath() + u'/' + levels + u'/');
    QVERIFY(f.store.writeText(kTable, key, kField, QStringLiteral("值"), error));
    // Shows that the write uses the same directory that recordPath reports.
    QVERIFY(QFile::exists(fieldFile(f.tablePath() + u'/' + levels + u'/', kField)));
    QCOMPARE(error, QStringLiteral("之前"));
}

// The bytes 1 and 23 and the bytes 12 and 3 both print as "123", so the two keys name one
// directory and the second write replaces the first value. Padding or separating the numbers would
// change where existing records are found.
void TableStoreTest::keysPrintingTheSameDigitsShareARecord() {
    StoreFixture f;
    QString error;
    const QString bytes1And23 = QStringLiteral("\x01\x17");
    const QString bytes12And3 = QStringLiteral("\x0c\x03");
    QVERIFY(f.store.writeText(kTable, bytes1And23, kField, QStringLiteral("第一"), error));
    QVERIFY(f.store.writeText(kTable, bytes12And3, kField, QStringLiteral("第二"), error));
    QString value;
    QVERIFY(f.store.readText(kTable, bytes1And23, kField, value, error));
    QCOMPARE(value, QStringLiteral("第二"));
    // A single entry proves that no second directory was made for the other key.
    QCOMPARE(entriesUnder(f.tablePath()), QStringList{QStringLiteral("123")});
}

// What is written lands as the text's GBK bytes, and what a file holds reads back as GBK, bytes that
// are not GBK (a cut or damaged file) as U+FFFD.
void TableStoreTest::textIsStoredAsItsBareGbkBytes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("written");  // false: the file is given, only read
    QTest::newRow("text in GBK") << QStringLiteral("所有ab") << QByteArray::fromHex("cbf9d3d06162") << true;
    QTest::newRow("text with NUL and bar") << QStringLiteral("a\0|b") << QByteArray::fromHex("61007c62") << true;
    QTest::newRow("invalid GBK") << QStringLiteral("a\uFFFD") << QByteArray::fromHex("61ff") << false;
    QTest::newRow("cut GBK") << QStringLiteral("所\uFFFD") << QByteArray::fromHex("cbf9d3") << false;
}

void TableStoreTest::textIsStoredAsItsBareGbkBytes() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, written);
    StoreFixture f;
    QString error = QStringLiteral("之前");
    const QString key = QStringLiteral("键");
    if (written) {
        QVERIFY(f.store.writeText(kTable, key, kField, text, error));
        QCOMPARE(fileBytes(fieldFile(f.store.recordPath(kTable, key, error), kField)), bytes);
    } else {
        QVERIFY(f.store.writeText(kTable, key, kField, QStringLiteral("占位"), error));
        QVERIFY(store::fs::replaceAtomically(fieldFile(f.store.recordPath(kTable, key, error), kField), bytes));
    }
    QString readBack = QStringLiteral("原值");
    QVERIFY(f.store.readText(kTable, key, kField, readBack, error));
    QCOMPARE(readBack, text);
    QCOMPARE(error, QStringLiteral("之前"));
}

void TableStoreTest::neverWrittenFieldFailsAndLeavesTheValue() {
    StoreFixture f;
    QString error;
    // One field of the record exists, the one asked for does not.
    QVERIFY(
        f.store.writeText(kTable, QStringLiteral("键"), QStringLiteral("别的"), QStringLiteral("x"), error));
    QString value = QStringLiteral("原值");
    QVERIFY(!f.store.readText(kTable, QStringLiteral("键"), kField, value, error));
    QCOMPARE(error, QStringLiteral("不存在"));
    QCOMPARE(value, QStringLiteral("原值"));
}

// The first text takes 12 bytes in GBK and the second 2. Writing over the start of the old file
// without cutting it would leave 10 old bytes, which would be read as part of the text.
void TableStoreTest::rewriteWithAShorterValueLeavesNoTail() {
    StoreFixture f;
    QString error;
    QVERIFY(f.store.writeText(kTable, QStringLiteral("键"), kField, QStringLiteral("一个很长的值"), error));
    QVERIFY(f.store.writeText(kTable, QStringLiteral("键"), kField, QStringLiteral("短"), error));
    QString value;
    QVERIFY(f.store.readText(kTable, QStringLiteral("键"), kField, value, error));
    QCOMPARE(value, QStringLiteral("短"));
}

void TableStoreTest::writesLeaveOnlyTheFieldFileWithItsUtf8Name() {
    StoreFixture f;
    QString error;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(f.store.writeText(kTable, QStringLiteral("ab"), kField, QString::number(i), error));
        QVERIFY(f.store.writeText(kTable, QStringLiteral("ab"), QStringLiteral("设置"), QStringLiteral("v"),
                                  error));
    }
    const QStringList expected{QStringLiteral("字段.数据"), QStringLiteral("设置.数据")};
    QStringList entries = entriesUnder(f.tablePath() + QStringLiteral("/9798"));
    entries.sort();
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    QCOMPARE(entries, sortedExpected);
    // The name on disk is the UTF-8 of "字段.数据", byte for byte.
    const QByteArray utf8Name = "\xe5\xad\x97\xe6\xae\xb5.\xe6\x95\xb0\xe6\x8d\xae";
    QCOMPARE(::access((QFile::encodeName(f.tablePath()) + "/9798/" + utf8Name).constData(), F_OK), 0);
}

void TableStoreTest::emptyValuesAreRefusedAndCreateNothing() {
    StoreFixture f;
    QString error;
    QVERIFY(!f.store.writeText(kTable, QStringLiteral("键"), kField, QString(), error));
    QCOMPARE(error, QStringLiteral("禁止空数据"));
    QVERIFY(entriesUnder(f.tablePath()).isEmpty());
}

void TableStoreTest::writeIntoMissingTableFailsAfterItsAttempts() {
    StoreFixture f;
    QString error;
    QVERIFY(!f.store.writeText(QStringLiteral("无此表"), QStringLiteral("键"), kField, QStringLiteral("样本"), error));
    QCOMPARE(error, QStringLiteral("写入失败"));
    QVERIFY(!QFileInfo::exists(f.dir.path() + QStringLiteral("/库/无此表")));
}

// The result depends on the record directory and not on the field: deleting a field that is
// already gone counts as success. A field without its record cannot occur, so there is no such
// row.
void TableStoreTest::deleteFieldResults_data() {
    QTest::addColumn<bool>("recordExists");
    QTest::addColumn<bool>("fieldExists");
    QTest::addColumn<bool>("result");
    QTest::newRow("existing field") << true << true << true;
    QTest::newRow("missing field of an existing record") << true << false << true;
    QTest::newRow("missing record directory") << false << false << false;
}

void TableStoreTest::deleteFieldResults() {
    QFETCH(bool, recordExists);
    QFETCH(bool, fieldExists);
    QFETCH(bool, result);
    StoreFixture f;
    QString error = QStringLiteral("之前");
    const QString other = QStringLiteral("别的");
    if (recordExists)
        QVERIFY(f.store.writeText(kTable, QStringLiteral("键"), other, QStringLiteral("留下"), error));
    if (fieldExists)
        QVERIFY(f.store.writeText(kTable, QStringLiteral("键"), kField, QStringLiteral("去掉"), error));

    QCOMPARE(f.store.deleteField(kTable, QStringLiteral("键"), kField, error), result);
    // Even the row that returns false sets no text, so callers have only the result to go by.
    QCOMPARE(error, QStringLiteral("之前"));
    QString value;
    QVERIFY(!f.store.readText(kTable, QStringLiteral("键"), kField, value, error));
    QCOMPARE(error, QStringLiteral("不存在"));
    if (recordExists) {
        // Deleting one field must leave the others of the same record in place.
        QVERIFY(f.store.readText(kTable, QStringLiteral("键"), other, value, error));
        QCOMPARE(value, QStringLiteral("留下"));
    } else {
        // A deletion that fails must not create the record it looked for.
        QVERIFY(entriesUnder(f.tablePath()).isEmpty());
    }
}

// createDatabase returns false for a database that exists, sets no text, and yet switches to it. A
// caller therefore cannot take false to mean that the former selection still holds.
void TableStoreTest::createDatabaseOfExistingDatabaseStillSelectsIt() {
    QTemporaryDir dir;
    QString error = QStringLiteral("之前");
    TableStore first;
    QVERIFY(first.createDatabase(dir.path(), QStringLiteral("甲"), error));
    QVERIFY(first.createDatabase(dir.path(), QStringLiteral("乙"), error));

    TableStore store;
    QVERIFY(store.openDatabase(dir.path(), QStringLiteral("甲")));
    QVERIFY(!store.createDatabase(dir.path(), QStringLiteral("乙"), error));
    QCOMPARE(error, QStringLiteral("之前"));
    QVERIFY(store.createTable(QStringLiteral("表"), error));
    // The new table shows which database is selected: it has to appear under the second one and
    // not under the one opened before.
    QVERIFY(QFileInfo(dir.path() + QStringLiteral("/乙/表")).isDir());
    QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/甲/表")));
}

// Unlike createDatabase on an existing database, a failed openDatabase changes nothing. Both ways
// to fail are tried: a missing database in an existing base, and a missing base.
void TableStoreTest::openDatabaseOfMissingDatabaseKeepsTheSelection() {
    StoreFixture f;
    QVERIFY(!f.store.openDatabase(f.dir.path(), QStringLiteral("无此库")));
    QVERIFY(!f.store.openDatabase(f.dir.path() + QStringLiteral("/无此目录"), QStringLiteral("库")));
    QString error;
    // The path still starts with the fixture's table path, so both base and database are
    // unchanged.
    QCOMPARE(f.store.recordPath(kTable, QStringLiteral("a"), error), f.tablePath() + QStringLiteral("/97/"));
}

void TableStoreTest::dropDatabaseAndDropTableRemoveEverythingUnder() {
    StoreFixture f;
    QString error = QStringLiteral("之前");
    QVERIFY(f.store.writeText(kTable, QStringLiteral("所有"), kField, QStringLiteral("v"), error));
    QVERIFY(f.store.dropTable(kTable, error));
    QVERIFY(!QFileInfo::exists(f.tablePath()));
    // The name can be used again at once, and the next write makes its record directory anew.
    QVERIFY(f.store.createTable(kTable, error));
    QVERIFY(f.store.writeText(kTable, QStringLiteral("所有"), kField, QStringLiteral("v"), error));
    QCOMPARE(error, QStringLiteral("之前"));

    QVERIFY(!TableStore::dropDatabase(f.dir.path(), QStringLiteral("无此库")));
    // An empty name joined to the base would name the base directory itself, so it has to be
    // refused.
    QVERIFY(!TableStore::dropDatabase(f.dir.path(), QString()));
    QVERIFY(QFileInfo(f.tablePath()).isDir());
    QVERIFY(TableStore::dropDatabase(f.dir.path(), QStringLiteral("库")));
    QVERIFY(!QFileInfo::exists(f.dir.path() + QStringLiteral("/库")));
    // Only the database directory goes; the base that held it stays.
    QVERIFY(QFileInfo(f.dir.path()).isDir());
}

void TableStoreTest::dropDatabaseRefusesAnEmptyBase() {
    // With an empty base the database name alone would name a directory at the file-system root.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("库")));
    // The name given is the full path of a directory that exists. Joined to an empty base it would
    // still lead there, so only the check of the base keeps the directory from being removed.
    QVERIFY(!TableStore::dropDatabase(QString(), dir.path() + QStringLiteral("/库")));
    QVERIFY(QFileInfo(dir.path() + QStringLiteral("/库")).isDir());
}

// The bar is refused wherever it stands in the name, while the other punctuation and spaces are
// accepted.
void TableStoreTest::tableNamesRefuseOnlyTheBar_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("bar alone") << QStringLiteral("|") << false;
    QTest::newRow("bar first") << QStringLiteral("|表") << false;
    QTest::newRow("bar inside") << QStringLiteral("a|b") << false;
    QTest::newRow("bar last") << QStringLiteral("表|") << false;
    QTest::newRow("other punctuation") << QStringLiteral("a-b.c,d!#&=+@(表)") << true;
    QTest::newRow("space") << QStringLiteral("a b") << true;
}

void TableStoreTest::tableNamesRefuseOnlyTheBar() {
    QFETCH(QString, table);
    QFETCH(bool, accepted);
    StoreFixture f;
    QString error = QStringLiteral("之前");
    QCOMPARE(f.store.createTable(table, error), accepted);
    QCOMPARE(error, accepted ? QStringLiteral("之前") : QStringLiteral("表名不能使用特殊符号"));
    // A refused name must not leave a directory behind, and an accepted one is used on disk as it
    // is.
    QCOMPARE(QFileInfo(f.dir.path() + QStringLiteral("/库/") + table).isDir(), accepted);
    // dropTable checks the name in the same way, so a bar gives the text about special characters
    // and not the one about a missing table.
    QCOMPARE(f.store.dropTable(table, error), accepted);
    QCOMPARE(error, accepted ? QStringLiteral("之前") : QStringLiteral("表名不能使用特殊符号"));
}

// A copy carries its own selection of base and database. Both databases get a table of the same
// name, and the same key and field are written through each store, so the values can differ only
// if the stores point to different databases.
void TableStoreTest::copiesAreIndependentValues() {
    StoreFixture f;
    QString error;
    TableStore copy = f.store;
    QVERIFY(copy.createDatabase(f.dir.path(), QStringLiteral("另一个"), error));
    QVERIFY(copy.createTable(kTable, error));
    QVERIFY(f.store.writeText(kTable, QStringLiteral("a"), kField, QStringLiteral("原库"), error));
    QVERIFY(copy.writeText(kTable, QStringLiteral("a"), kField, QStringLiteral("新库"), error));
    QString value;
    QVERIFY(f.store.readText(kTable, QStringLiteral("a"), kField, value, error));
    QCOMPARE(value, QStringLiteral("原库"));
    // A copy made from the copy takes over the selection as it is now, which is the second
    // database.
    QVERIFY(TableStore(copy).readText(kTable, QStringLiteral("a"), kField, value, error));
    QCOMPARE(value, QStringLiteral("新库"));
}

// Runs the slots on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TableStoreTest)
#include "table_store_test.moc"
