/*
 * Checks the conversions between QString and GBK or UTF-8 bytes, including text and bytes that
 * have no counterpart. Encoding puts a question mark where a character has no GBK form, and
 * decoding puts U+FFFD where bytes are invalid. The length function is held to the size that the
 * encoder really produces.
 */
#include <QTest>

#include "net/gbk.h"

using namespace net;

class GbkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void encodesAndDecodes_data() {
        // Each row is checked in both directions, so only text that survives the round trip
        // belongs here.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << "abc123" << QByteArray("abc123");
        QTest::newRow("Chinese") << "你好" << QByteArray("\xC4\xE3\xBA\xC3");
        QTest::newRow("0x80 is the euro sign") << QString(QChar(0x20AC)) << QByteArray("\x80");
        QTest::newRow("full-width space") << QString(QChar(0x3000)) << QByteArray("\xA1\xA1");
        QTest::newRow("empty") << "" << QByteArray();
    }
    void encodesAndDecodes() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(toGbk(text), bytes);
        QCOMPARE(fromGbk(bytes), text);
        QCOMPARE(gbkLength(text), bytes.size());
    }

    void unencodableCharactersBecomeQuestionMarks() {
        // U+1F600 and the Thai letter KO KAI have no GBK form.
        const QString text = QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QChar(0x0E01) + "b";
        QCOMPARE(toGbk(text), QByteArray("a??b"));
    }

    void invalidBytesDecodeToReplacement_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QString fffd(QChar(0xFFFD));
        // The literal is split because the compiler would otherwise read the b as a further hex
        // digit of the escape.
        QTest::newRow("invalid lead byte") << QByteArray(
                                                  "a\xFF"
                                                  "b")
                                           << "a" + fffd + "b";
        QTest::newRow("cut lead byte at the end") << QByteArray("ab\xC4") << "ab" + fffd;
        // The lead byte is replaced alone and the space after it survives; it is not swallowed as
        // a second byte.
        QTest::newRow("lead byte before a space") << QByteArray("\xC4 ") << fffd + " ";
        QTest::newRow("valid after invalid") << QByteArray("\xFF\xC4\xE3") << fffd + "你";
    }
    void invalidBytesDecodeToReplacement() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(fromGbk(bytes), text);
    }

    void byteLengthCountsChineseAsTwo() {
        // Two characters of two bytes each plus three ASCII letters: 4 + 3 = 7.
        QCOMPARE(gbkLength("张三abc"), 7);
        QCOMPARE(gbkLength(QString::fromUcs4(U"\U0001F600")), 1);  // encodes as "?"
    }

    void utf8BytesDecode() {
        QCOMPARE(fromUtf8Bytes("\xE4\xBD\xA0"
                               "a"),
                 "你a");
        // Only the start is checked, which leaves open how many replacement characters a cut
        // sequence gives.
        QVERIFY(fromUtf8Bytes("\xE4\xBD").startsWith(QChar(0xFFFD)));
    }
};

QTEST_GUILESS_MAIN(GbkTest)
#include "gbk_test.moc"
