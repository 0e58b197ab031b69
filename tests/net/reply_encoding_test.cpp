/*
 * Checks the validity test for UTF-8 and the reader that relies on the same distinction. Tables of
 * byte strings give the expected text or verdict, and one plain test shows that picking the wrong
 * decoder would change the text. The rule they pin down is that input valid as UTF-8 in full is
 * read as UTF-8, and other input is read as GBK from its first byte to its last.
 */
#include <QTest>

#include "net/gbk.h"
#include "net/reply_encoding.h"

using namespace net;

// Replies of channels 2 and 3 come as UTF-8 or as GBK; the reader tells them apart by the bytes.
class ReplyEncodingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsEitherEncoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The same text goes in once as GBK and once as UTF-8, and both must come back identical.
        const QString rented = QStringLiteral("{\"msg\":\"取号成功\",\"phone\":\"16500000001\"}");
        QTest::newRow("empty") << QByteArray() << QString();
        // ASCII bytes mean the same in both encodings, so the choice of decoder cannot show here.
        QTest::newRow("ASCII reads the same either way")
            << QByteArray("{\"code\":200,\"phone\":\"16500000001\"}")
            << QStringLiteral("{\"code\":200,\"phone\":\"16500000001\"}");
        QTest::newRow("GBK Chinese") << toGbk(rented) << rented;
        QTest::newRow("UTF-8 Chinese") << rented.toUtf8() << rented;
        QTest::newRow("GBK refusal") << toGbk(QStringLiteral("0|账号或密码错误"))
                                     << QStringLiteral("0|账号或密码错误");
        QTest::newRow("UTF-8 refusal")
            << QStringLiteral("0|账号或密码错误").toUtf8() << QStringLiteral("0|账号或密码错误");
        // These four bytes are U+1F600, which takes two UTF-16 units in a QString; the expected
        // text is therefore built from UCS-4.
        QTest::newRow("UTF-8 outside the basic plane")
            << QByteArray("ok \xF0\x9F\x98\x80")
            << (QStringLiteral("ok ") + QString::fromUcs4(U"\U0001F600"));
        // Invalid as UTF-8, so GBK: a cut sequence, an overlong form, a surrogate, a stray byte.
        QTest::newRow("UTF-8 cut at the end is GBK")
            << QByteArray("\xE4\xBD\xA0\xE5\xA5") << fromGbk(QByteArray("\xE4\xBD\xA0\xE5\xA5"));
        // C0 AF would carry the value 2F, a slash that fits in one byte. The expected text comes
        // from fromGbk() itself, so the row fixes which decoder is chosen, not what the bytes look
        // like in GBK.
        QTest::newRow("overlong slash is GBK") << QByteArray("a\xC0\xAF") << fromGbk(QByteArray("a\xC0\xAF"));
        // ED A0 80 works out to D800, the first surrogate, which UTF-8 does not allow.
        QTest::newRow("surrogate is GBK")
            << QByteArray("\xED\xA0\x80") << fromGbk(QByteArray("\xED\xA0\x80"));
        // The decision covers the whole input: the valid first half is not decoded on its own,
        // even though it comes out garbled as GBK.
        QTest::newRow("mixed: GBK after UTF-8 is GBK")
            << (QStringLiteral("成功").toUtf8() + toGbk(QStringLiteral("成功")))
            << fromGbk(QStringLiteral("成功").toUtf8() + toGbk(QStringLiteral("成功")));
    }
    void readsEitherEncoding() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(fromUtf8OrGbk(bytes), text);
    }

    // The GBK rows above are not what a UTF-8 decode would give: the choice matters.
    void invalidUtf8IsNotReadAsUtf8() {
        const QByteArray gbk = toGbk(QStringLiteral("取号成功"));
        // The first two checks make the last one meaningful: the bytes are invalid as UTF-8, and a
        // UTF-8 decode gives a different text.
        QVERIFY(!isValidUtf8(gbk));
        QVERIFY(QString::fromUtf8(gbk) != fromUtf8OrGbk(gbk));
        QCOMPARE(fromUtf8OrGbk(gbk), QStringLiteral("取号成功"));
    }

    void validUtf8_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("ASCII") << QByteArray("abc") << true;
        QTest::newRow("two bytes") << QByteArray("\xC2\xA9") << true;
        QTest::newRow("three bytes") << QByteArray("\xE4\xBD\xA0") << true;
        // F4 8F BF BF is U+10FFFF; the next row is one code point higher, 110000, and must fail.
        QTest::newRow("four bytes, the last code point") << QByteArray("\xF4\x8F\xBF\xBF") << true;
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        // C1 BF would be 7F, which fits in one byte.
        QTest::newRow("overlong two bytes") << QByteArray("\xC1\xBF") << false;
        // E0 9F BF would be 7FF, the largest value that fits in two bytes.
        QTest::newRow("overlong three bytes") << QByteArray("\xE0\x9F\xBF") << false;
        // F0 8F BF BF would be FFFF, the largest value that fits in three bytes.
        QTest::newRow("overlong four bytes") << QByteArray("\xF0\x8F\xBF\xBF") << false;
        // This is DFFF, the last surrogate; the reading table above has the first one.
        QTest::newRow("surrogate") << QByteArray("\xED\xBF\xBF") << false;
        QTest::newRow("stray continuation") << QByteArray("a\x80") << false;
        QTest::newRow("cut sequence") << QByteArray("\xE4\xBD") << false;
        // E4 announces two continuation bytes, but an 'a' follows. The literal is in pieces
        // because 'a' is a hex digit and would otherwise be taken into the \xE4 escape.
        QTest::newRow("lead without continuation") << QByteArray(
                                                          "\xE4"
                                                          "a"
                                                          "\xA0")
                                                   << false;
        QTest::newRow("FF") << QByteArray("\xFF") << false;
    }
    // No valid row contains U+FFFD itself, so finding it in Qt's result would mean that Qt had
    // replaced something.
    void validUtf8() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(isValidUtf8(bytes), valid);
        // Agrees with Qt's own decoder on whether anything had to be replaced.
        if (valid) QVERIFY(!QString::fromUtf8(bytes).contains(QChar(0xFFFD)));
    }
};

QTEST_GUILESS_MAIN(ReplyEncodingTest)
#include "reply_encoding_test.moc"
