/*
 * Pins down the store's layout on disk together with the values it gives back. Most tests build a
 * fresh fixture, write through the store, then look at the directory tree or file bytes directly,
 * or read back through the store. Tests with rows take their cases from the slot of the same name
 * ending in _data, which Qt Test runs first. Reads usually start from a value that differs from
 * the expected one, and the error often starts with a marker text, so that an operation which does
 * nothing or sets a text needlessly is noticed.
 */
#include "store/table_store.h"
#include "store_test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <limits>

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

// The slots share no state: each one creates its own store and temporary directory, so they can
// run alone or in any order.
class TableStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recordLevelsComeFromGbkBytes_data();
    void recordLevelsComeFromGbkBytes();
    void keysPrintingTheSameDigitsShareARecord();
    void valuesAreStoredAsTheirBareLittleEndianBytes_data();
    void valuesAreStoredAsTheirBareLittleEndianBytes();
    void shortAndLongFilesReadAsTheTypeWidth_data();
    void shortAndLongFilesReadAsTheTypeWidth();
    void dateTimesAreOleAutomationDatesInLocalTime_data();
    void dateTimesAreOleAutomationDatesInLocalTime();
    void neverWrittenFieldFailsAndLeavesTheValue_data();
    void neverWrittenFieldFailsAndLeavesTheValue();
    void rewriteWithAShorterValueLeavesNoTail();
    void writesLeaveOnlyTheFieldFileWithItsUtf8Name();
    void emptyValuesAreRefusedAndCreateNothing_data();
    void emptyValuesAreRefusedAndCreateNothing();
    void writeIntoMissingTableFailsAfterItsAttempts_data();
    void writeIntoMissingTableFailsAfterItsAttempts();
    void deleteFieldResults_data();
    void deleteFieldResults();
    void createDatabaseOfExistingDatabaseStillSelectsIt();
    void openDatabaseOfMissingDatabaseKeepsTheSelection();
    void dropDatabaseAndDropTableRemoveEverythingUnder();
    void dropDatabaseRefusesAnEmptyBase();
    void tableNamesRefuseOnlyTheBar_data();
    void tableNamesRefuseOnlyTheBar();
    void additionsAddToTheStoredNumber_data();
    void additionsAddToTheStoredNumber();
    void additionToMissingFieldFailsAndCreatesNothing_data();
    void additionToMissingFieldFailsAndCreatesNothing();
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

// The expected bytes are the whole file: no type mark, no length and no terminator. A change to
// any row here means that files written earlier would read differently.
void TableStoreTest::valuesAreStoredAsTheirBareLittleEndianBytes_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("short") << "Short" << QVariant::fromValue<qint16>(-2) << QByteArray::fromHex("feff");
    QTest::newRow("byte") << "Byte" << QVariant::fromValue<quint8>(0xAB) << QByteArray::fromHex("ab");
    // The lowest byte comes first, so 0x01020304 is stored as 04 03 02 01.
    QTest::newRow("int") << "Int" << QVariant::fromValue<qint32>(0x01020304)
                         << QByteArray::fromHex("04030201");
    QTest::newRow("int min") << "Int" << QVariant::fromValue(std::numeric_limits<qint32>::min())
                             << QByteArray::fromHex("00000080");
    QTest::newRow("float") << "Float" << QVariant::fromValue(1.5f) << QByteArray::fromHex("0000c03f");
    // A bool takes four bytes and not one.
    QTest::newRow("bool true") << "Bool" << QVariant::fromValue(true) << QByteArray::fromHex("01000000");
    QTest::newRow("bool false") << "Bool" << QVariant::fromValue(false) << QByteArray::fromHex("00000000");
    // Each Chinese character takes two bytes in GBK and each ASCII letter one, so these four
    // characters fill six bytes.
    QTest::newRow("text in GBK") << "Text" << QVariant::fromValue(QStringLiteral("所有ab"))
                                 << QByteArray::fromHex("cbf9d3d06162");
    // The literal keeps its full length, so the text really has four characters. The NUL must not
    // end the stored value.
    QTest::newRow("text with NUL and bar")
        << "Text" << QVariant::fromValue(QStringLiteral("a\0|b")) << QByteArray::fromHex("61007c62");
    QTest::newRow("bytes unchanged") << "Bytes" << QVariant::fromValue(QByteArray::fromHex("00ff00"))
                                     << QByteArray::fromHex("00ff00");
    QTest::newRow("int64") << "Int64" << QVariant::fromValue<qint64>(-2)
                           << QByteArray::fromHex("feffffffffffffff");
    QTest::newRow("double") << "Double" << QVariant::fromValue(1.5)
                            << QByteArray::fromHex("000000000000f83f");
    // Noon on 31 December 1899 is 1.5 days after the start of the day count, so the bytes equal
    // those of the double 1.5 above.
    QTest::newRow("date-time") << "DateTime"
                               << QVariant::fromValue(QDateTime(QDate(1899, 12, 31), QTime(12, 0)))
                               << QByteArray::fromHex("000000000000f83f");
    // The highest bit is set, so this also checks that the four bytes come back without a sign.
    QTest::newRow("routine") << "Routine" << QVariant::fromValue<store::RoutineRef>(0xDEADBEEF)
                             << QByteArray::fromHex("efbeadde");
}

void TableStoreTest::valuesAreStoredAsTheirBareLittleEndianBytes() {
    QFETCH(QString, type);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);
    StoreFixture f;
    QString error = QStringLiteral("之前");
    QVERIFY(store::test::writeAs(f.store, type, kTable, QStringLiteral("键"), kField, value, error));
    // Reads the file directly and not through the store, so an error made the same way in writing
    // and reading cannot cancel itself out.
    QCOMPARE(fileBytes(fieldFile(f.store.recordPath(kTable, QStringLiteral("键"), error), kField)), bytes);

    QVariant readBack = store::test::sentinelOf(type);
    QVERIFY(store::test::readAs(f.store, type, kTable, QStringLiteral("键"), kField, readBack, error));
    QCOMPARE(readBack, value);
    QCOMPARE(error, QStringLiteral("之前"));
}

// The type asked for decides how many bytes count, not the file. Missing high bytes are taken as
// zero, and bytes beyond the type's width are ignored.
void TableStoreTest::shortAndLongFilesReadAsTheTypeWidth_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("2 bytes as int") << QByteArray::fromHex("3412") << "Int"
                                    << QVariant::fromValue<qint32>(0x1234);
    // The two bytes ff ff give 65535 and not -1, because the missing bytes are filled with zeros
    // and the sign is not carried on.
    QTest::newRow("2 negative bytes as int")
        << QByteArray::fromHex("ffff") << "Int" << QVariant::fromValue<qint32>(0xFFFF);
    QTest::newRow("1 byte as short") << QByteArray::fromHex("ff") << "Short"
                                     << QVariant::fromValue<qint16>(255);
    // Three bytes fill the low end of the eight: 01 02 03 gives 0x030201.
    QTest::newRow("3 bytes as int64")
        << QByteArray::fromHex("010203") << "Int64" << QVariant::fromValue<qint64>(0x030201);
    QTest::newRow("4 bytes as double")
        << QByteArray::fromHex("00000000") << "Double" << QVariant::fromValue(0.0);
    // Only the first four bytes are used, so the 2 in the second half has no effect.
    QTest::newRow("8 bytes as int") << QByteArray::fromHex("0100000002000000") << "Int"
                                    << QVariant::fromValue<qint32>(1);
    // A bool is true when any bit of the first four bytes is set. Here it is only the topmost one.
    QTest::newRow("bool high bit") << QByteArray::fromHex("00000080") << "Bool" << QVariant::fromValue(true);
    // The first byte is zero and the second is one, so looking at the first byte alone would
    // wrongly give false.
    QTest::newRow("bool 256") << QByteArray::fromHex("0001") << "Bool" << QVariant::fromValue(true);
    QTest::newRow("bool -1") << QByteArray::fromHex("ffffffff") << "Bool" << QVariant::fromValue(true);
    QTest::newRow("bool zero") << QByteArray::fromHex("00000000") << "Bool" << QVariant::fromValue(false);
    QTest::newRow("bool ignores byte 5")
        << QByteArray::fromHex("0000000001") << "Bool" << QVariant::fromValue(false);
    // A byte that cannot be decoded becomes the replacement character, and the read still
    // succeeds.
    QTest::newRow("invalid GBK as text")
        << QByteArray::fromHex("61ff") << "Text" << QVariant::fromValue(QStringLiteral("a\uFFFD"));
    // The last byte is the first half of a two-byte character. It becomes one replacement
    // character, and the complete character before it is kept.
    QTest::newRow("cut GBK as text") << QByteArray::fromHex("cbf9d3") << "Text"
                                     << QVariant::fromValue(QStringLiteral("所\uFFFD"));
}

void TableStoreTest::shortAndLongFilesReadAsTheTypeWidth() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    QFETCH(QVariant, value);
    StoreFixture f;
    QString error;
    // writeBytes stores its argument unchanged, which makes it the way to give a field content of
    // any length.
    QVERIFY(f.store.writeBytes(kTable, QStringLiteral("键"), kField, bytes, error));
    QVariant readBack = store::test::sentinelOf(type);
    QVERIFY(store::test::readAs(f.store, type, kTable, QStringLiteral("键"), kField, readBack, error));
    QCOMPARE(readBack, value);
}

// The whole part counts days from 30 December 1899 and the fraction is the time of day, in local
// time.
void TableStoreTest::dateTimesAreOleAutomationDatesInLocalTime_data() {
    QTest::addColumn<double>("days");
    QTest::addColumn<QDateTime>("dateTime");
    QTest::newRow("epoch") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    QTest::newRow("day and a half") << 1.5 << QDateTime(QDate(1899, 12, 31), QTime(12, 0));
    // Below zero the fraction still runs forward within its day: -1 is 29 December and .25 adds
    // six hours, giving 06:00. Plain subtraction would give 18:00 on 28 December.
    QTest::newRow("before the epoch") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
    QTest::newRow("recent") << 45366.75 << QDateTime(QDate(2024, 3, 15), QTime(18, 0));
    // The value lies 0.2 ms before midnight. Rounded to whole milliseconds it reaches 86,400,000,
    // which is a full day, so the date has to move on to the 16th at 00:00.
    QTest::newRow("last millisecond rounds to next day")
        << 45366.0 + (86'400'000.0 - 0.2) / 86'400'000.0 << QDateTime(QDate(2024, 3, 16), QTime(0, 0));
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QDateTime();
    // Three million days is more than 8,200 years, which leads past the year 9999. The read
    // succeeds but gives an invalid date-time, as it does for the other values outside the range.
    QTest::newRow("beyond year 9999") << 3e6 << QDateTime();
    QTest::newRow("huge") << 1e300 << QDateTime();
}

void TableStoreTest::dateTimesAreOleAutomationDatesInLocalTime() {
    QFETCH(double, days);
    QFETCH(QDateTime, dateTime);
    StoreFixture f;
    QString error;
    QVERIFY(f.store.writeDouble(kTable, QStringLiteral("键"), kField, days, error));
    // Starts as a valid date-time, so the rows that expect an invalid one prove that the read
    // replaced it.
    QDateTime readBack = QDateTime::currentDateTime();
    QVERIFY(f.store.readDateTime(kTable, QStringLiteral("键"), kField, readBack, error));
    QCOMPARE(readBack, dateTime);
    // An invalid date-time has no day count to compare with, so the way back is checked for valid
    // ones only.
    if (!dateTime.isValid()) return;
    QVERIFY(f.store.writeDateTime(kTable, QStringLiteral("键"), kField, dateTime, error));
    double stored = 0;
    QVERIFY(f.store.readDouble(kTable, QStringLiteral("键"), kField, stored, error));
    // The tolerance of 1e-8 days is about 0.86 ms. It covers the rounding to milliseconds: the row
    // near midnight comes back about 2.3e-9 days larger.
    QVERIFY2(qAbs(stored - days) < 1e-8, qPrintable(QString::number(stored, 'f', 10)));
}

void TableStoreTest::neverWrittenFieldFailsAndLeavesTheValue_data() {
    QTest::addColumn<QString>("type");
    for (const QString& type : store::test::valueTypes()) QTest::newRow(qPrintable(type)) << type;
}

void TableStoreTest::neverWrittenFieldFailsAndLeavesTheValue() {
    QFETCH(QString, type);
    StoreFixture f;
    QString error;
    // One field of the record exists, the one asked for does not.
    QVERIFY(
        f.store.writeText(kTable, QStringLiteral("键"), QStringLiteral("别的"), QStringLiteral("x"), error));
    // The sentinel makes a failed read visible if it clears or overwrites the out value.
    QVariant value = store::test::sentinelOf(type);
    QVERIFY(!store::test::readAs(f.store, type, kTable, QStringLiteral("键"), kField, value, error));
    QCOMPARE(error, QStringLiteral("不存在"));
    QCOMPARE(value, store::test::sentinelOf(type));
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
    // Repeated writes go through both creating and replacing the files. Anything a write leaves
    // next to its target would show up as an extra entry.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(f.store.writeInt(kTable, QStringLiteral("ab"), kField, i, error));
        QVERIFY(f.store.writeText(kTable, QStringLiteral("ab"), QStringLiteral("设置"), QStringLiteral("v"),
                                  error));
    }
    const QStringList expected{QStringLiteral("字段.数据"), QStringLiteral("设置.数据")};
    QStringList entries = entriesUnder(f.tablePath() + QStringLiteral("/9798"));
    // Both lists are sorted the same way, so the comparison does not depend on the order in which
    // the directory is listed.
    entries.sort();
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    QCOMPARE(entries, sortedExpected);
    // The name on disk is the UTF-8 of "字段.数据", byte for byte.
    const QByteArray utf8Name = "\xe5\xad\x97\xe6\xae\xb5.\xe6\x95\xb0\xe6\x8d\xae";
    // Asks the system with the raw bytes, so no file name conversion by Qt takes part for the
    // field name. The call returns 0 when the file exists.
    QCOMPARE(::access((QFile::encodeName(f.tablePath()) + "/9798/" + utf8Name).constData(), F_OK), 0);
}

// Only these two types can be empty; the others have a fixed width.
void TableStoreTest::emptyValuesAreRefusedAndCreateNothing_data() {
    QTest::addColumn<QString>("type");
    QTest::newRow("text") << "Text";
    QTest::newRow("bytes") << "Bytes";
}

void TableStoreTest::emptyValuesAreRefusedAndCreateNothing() {
    QFETCH(QString, type);
    StoreFixture f;
    QString error;
    const QVariant empty =
        type == u"Text" ? QVariant::fromValue(QString()) : QVariant::fromValue(QByteArray());
    QVERIFY(!store::test::writeAs(f.store, type, kTable, QStringLiteral("键"), kField, empty, error));
    QCOMPARE(error, QStringLiteral("禁止空数据"));
    // The refusal has to come before the record directory is made, so the table stays empty.
    QVERIFY(entriesUnder(f.tablePath()).isEmpty());
}

void TableStoreTest::writeIntoMissingTableFailsAfterItsAttempts_data() {
    QTest::addColumn<QString>("type");
    QTest::newRow("text, paused attempts") << "Text";
    QTest::newRow("int, yielding attempts") << "Int";
}

// The write must end with a failure and a text, and must not keep trying for good.
void TableStoreTest::writeIntoMissingTableFailsAfterItsAttempts() {
    QFETCH(QString, type);
    StoreFixture f;
    QString error;
    QVERIFY(!store::test::writeAs(f.store, type, QStringLiteral("无此表"), QStringLiteral("键"), kField,
                                  store::test::sampleOf(type), error));
    QCOMPARE(error, QStringLiteral("写入失败"));
    // A write may create the record directory but not the table above it, so a mistyped table name
    // does not turn into a new table.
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

void TableStoreTest::additionsAddToTheStoredNumber_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QVariant>("sum");
    QTest::newRow("int") << "Int" << QVariant::fromValue<qint32>(5) << QVariant::fromValue<qint32>(3)
                         << QVariant::fromValue<qint32>(8);
    QTest::newRow("int below zero") << "Int" << QVariant::fromValue<qint32>(5)
                                    << QVariant::fromValue<qint32>(-10) << QVariant::fromValue<qint32>(-5);
    // A sum beyond the range of the type stays at the limit and does not wrap round to the other
    // end. The addition still counts as successful.
    QTest::newRow("int saturates high")
        << "Int" << QVariant::fromValue(std::numeric_limits<qint32>::max()) << QVariant::fromValue<qint32>(1)
        << QVariant::fromValue(std::numeric_limits<qint32>::max());
    QTest::newRow("int saturates low")
        << "Int" << QVariant::fromValue(std::numeric_limits<qint32>::min()) << QVariant::fromValue<qint32>(-1)
        << QVariant::fromValue(std::numeric_limits<qint32>::min());
    // All three numbers have exact binary forms, so the sum can be compared for equality.
    QTest::newRow("double") << "Double" << QVariant::fromValue(1.5) << QVariant::fromValue(0.25)
                            << QVariant::fromValue(1.75);
}

void TableStoreTest::additionsAddToTheStoredNumber() {
    QFETCH(QString, type);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, amount);
    QFETCH(QVariant, sum);
    StoreFixture f;
    QString error = QStringLiteral("之前");
    QVERIFY(store::test::writeAs(f.store, type, kTable, QStringLiteral("键"), kField, stored, error));
    const bool added =
        type == u"Int"
            ? f.store.addInt(kTable, QStringLiteral("键"), kField, amount.value<qint32>(), error)
            : f.store.addDouble(kTable, QStringLiteral("键"), kField, amount.value<double>(), error);
    QVERIFY(added);
    QVariant value = store::test::sentinelOf(type);
    QVERIFY(store::test::readAs(f.store, type, kTable, QStringLiteral("键"), kField, value, error));
    QCOMPARE(value, sum);
    QCOMPARE(error, QStringLiteral("之前"));
}

// Adding to a field that does not exist is a failure and not an addition to zero, so a counter has
// to be written once before it is used.
void TableStoreTest::additionToMissingFieldFailsAndCreatesNothing_data() {
    QTest::addColumn<bool>("isInt");
    QTest::newRow("addInt") << true;
    QTest::newRow("addDouble") << false;
}

void TableStoreTest::additionToMissingFieldFailsAndCreatesNothing() {
    QFETCH(bool, isInt);
    StoreFixture f;
    QString error;
    const bool added = isInt ? f.store.addInt(kTable, QStringLiteral("键"), kField, 1, error)
                             : f.store.addDouble(kTable, QStringLiteral("键"), kField, 1.0, error);
    QVERIFY(!added);
    QCOMPARE(error, QStringLiteral("读取失败"));
    qint32 value = -7;
    // The field must still be missing afterwards: neither the amount nor a zero may have been
    // stored. The starting value -7 shows that this read did not touch it either.
    QVERIFY(!f.store.readInt(kTable, QStringLiteral("键"), kField, value, error));
    QCOMPARE(error, QStringLiteral("不存在"));
    QCOMPARE(value, -7);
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
