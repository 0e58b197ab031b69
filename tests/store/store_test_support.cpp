/*
 * Gives the store tests a ready database and table, and lets one test body run over every value
 * type by name. A test picks a type name, takes a value for it, and passes it as a QVariant to the
 * write or read dispatcher, which unpacks it to the concrete C++ type and calls the matching store
 * operation. The type name is the one key shared by all of these functions. A name that has no
 * branch ends the process instead of failing a single test.
 */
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

// A name added here needs a branch in readAs, writeAs, sentinelOf and sampleOf as well. The names
// also serve as suffixes: a test can build "readInt64" from "read" and "Int64".
QStringList valueTypes() {
    return {QStringLiteral("Short"),  QStringLiteral("Bool"), QStringLiteral("DateTime"),
            QStringLiteral("Double"), QStringLiteral("Text"), QStringLiteral("Float"),
            QStringLiteral("Int64"),  QStringLiteral("Int"),  QStringLiteral("Routine"),
            QStringLiteral("Byte"),   QStringLiteral("Bytes")};
}

namespace {

// Bridges a QVariant and a typed out parameter. The variant's content is unpacked into a T first,
// so the read starts from the caller's value, and the T is packed again whether or not the read
// succeeded. A failed read that leaves its out value alone therefore gives back an equal variant.
template <typename T, typename Read>
bool readInto(QVariant& value, Read read) {
    T typed = value.value<T>();
    const bool ok = read(typed);
    value = QVariant::fromValue(typed);
    return ok;
}

}  // namespace

bool readAs(TableStore& s, const QString& type, const QString& t, const QString& k, const QString& f,
            QVariant& value, QString& error) {
    if (type == u"Short")
        return readInto<qint16>(value, [&](auto& v) { return s.readShort(t, k, f, v, error); });
    if (type == u"Bool") return readInto<bool>(value, [&](auto& v) { return s.readBool(t, k, f, v, error); });
    if (type == u"DateTime")
        return readInto<QDateTime>(value, [&](auto& v) { return s.readDateTime(t, k, f, v, error); });
    if (type == u"Double")
        return readInto<double>(value, [&](auto& v) { return s.readDouble(t, k, f, v, error); });
    if (type == u"Text")
        return readInto<QString>(value, [&](auto& v) { return s.readText(t, k, f, v, error); });
    if (type == u"Float")
        return readInto<float>(value, [&](auto& v) { return s.readFloat(t, k, f, v, error); });
    if (type == u"Int64")
        return readInto<qint64>(value, [&](auto& v) { return s.readInt64(t, k, f, v, error); });
    if (type == u"Int") return readInto<qint32>(value, [&](auto& v) { return s.readInt(t, k, f, v, error); });
    if (type == u"Routine")
        return readInto<RoutineRef>(value, [&](auto& v) { return s.readRoutine(t, k, f, v, error); });
    if (type == u"Byte")
        return readInto<quint8>(value, [&](auto& v) { return s.readByte(t, k, f, v, error); });
    if (type == u"Bytes")
        return readInto<QByteArray>(value, [&](auto& v) { return s.readBytes(t, k, f, v, error); });
    // qFatal does not return, so no value is needed here.
    qFatal("unknown value type %s", qPrintable(type));
}

bool writeAs(TableStore& s, const QString& type, const QString& t, const QString& k, const QString& f,
             const QVariant& value, QString& error) {
    if (type == u"Short") return s.writeShort(t, k, f, value.value<qint16>(), error);
    if (type == u"Byte") return s.writeByte(t, k, f, value.value<quint8>(), error);
    if (type == u"Int") return s.writeInt(t, k, f, value.value<qint32>(), error);
    if (type == u"Float") return s.writeFloat(t, k, f, value.value<float>(), error);
    if (type == u"Bool") return s.writeBool(t, k, f, value.value<bool>(), error);
    if (type == u"Text") return s.writeText(t, k, f, value.value<QString>(), error);
    if (type == u"Bytes") return s.writeBytes(t, k, f, value.value<QByteArray>(), error);
    if (type == u"Int64") return s.writeInt64(t, k, f, value.value<qint64>(), error);
    if (type == u"DateTime") return s.writeDateTime(t, k, f, value.value<QDateTime>(), error);
    if (type == u"Double") return s.writeDouble(t, k, f, value.value<double>(), error);
    if (type == u"Routine") return s.writeRoutine(t, k, f, value.value<RoutineRef>(), error);
    qFatal("unknown value type %s", qPrintable(type));
}

// For bool only two values exist, so the sentinel is true and sampleOf gives false. Byte cannot
// hold -777 and uses 77.
QVariant sentinelOf(const QString& type) {
    if (type == u"Short") return QVariant::fromValue<qint16>(-777);
    if (type == u"Bool") return QVariant::fromValue(true);
    if (type == u"DateTime") return QVariant::fromValue(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    // -777.5 has an exact binary form in both float and double, so comparing for equality is
    // reliable.
    if (type == u"Double") return QVariant::fromValue(-777.5);
    if (type == u"Text") return QVariant::fromValue(QStringLiteral("原值"));
    if (type == u"Float") return QVariant::fromValue(-777.5f);
    if (type == u"Int64") return QVariant::fromValue<qint64>(-777);
    if (type == u"Int") return QVariant::fromValue<qint32>(-777);
    if (type == u"Routine") return QVariant::fromValue<RoutineRef>(777);
    if (type == u"Byte") return QVariant::fromValue<quint8>(77);
    if (type == u"Bytes") return QVariant::fromValue(QByteArray("\x07\x07", 2));
    qFatal("unknown value type %s", qPrintable(type));
}

// Each sample differs from the sentinel of its type, so a read that delivers it can be told from
// one that did nothing.
QVariant sampleOf(const QString& type) {
    if (type == u"Short") return QVariant::fromValue<qint16>(12);
    if (type == u"Bool") return QVariant::fromValue(false);
    if (type == u"DateTime") return QVariant::fromValue(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    if (type == u"Double") return QVariant::fromValue(12.25);
    if (type == u"Text") return QVariant::fromValue(QStringLiteral("样本"));
    if (type == u"Float") return QVariant::fromValue(12.25f);
    if (type == u"Int64") return QVariant::fromValue<qint64>(12);
    if (type == u"Int") return QVariant::fromValue<qint32>(12);
    if (type == u"Routine") return QVariant::fromValue<RoutineRef>(12);
    if (type == u"Byte") return QVariant::fromValue<quint8>(12);
    if (type == u"Bytes") return QVariant::fromValue(QByteArray("\x01\x02", 2));
    qFatal("unknown value type %s", qPrintable(type));
}

}  // namespace store::test
