#include <QTest>

#include "net/gbk.h"
#include "net/typed_text.h"

using net::TypedKind;

Q_DECLARE_METATYPE(net::TypedKind)

class TypedTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theFirstCharacterABoxCannotSendIsNamed_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TypedKind>("kind");
        QTest::addColumn<QString>("refused");  // "" when the text goes as typed
        const auto v = TypedKind::Value, s = TypedKind::Secret, e = TypedKind::Escaped;
        QTest::newRow("value: Chinese, space, @ and .") << "张 三 a@b.cn" << v << "";
        QTest::newRow("value: &") << "a&b@example.com" << v << "&";
        QTest::newRow("value: = after &") << "ab&c=1" << v << "&";
        QTest::newRow("value: =") << "c=1" << v << "=";
        QTest::newRow("value: #") << "#1" << v << "#";
        QTest::newRow("value: %") << "50%" << v << "%";
        QTest::newRow("value: ?") << "why?" << v << "?";
        QTest::newRow("value: /") << "a/b" << v << "/";
        QTest::newRow("value: tab") << "a\tb" << v << "\t";
        QTest::newRow("value: DEL") << "a\x7F" << v << "\x7F";
        QTest::newRow("value: full-width ？ is no separator") << "为什么？" << v << "";
        QTest::newRow("value: emoji is no GBK") << (QStringLiteral("ok") + QString::fromUcs4(U"😀")) << v
                                               << QString::fromUcs4(U"😀");
        QTest::newRow("value: ő is no GBK (é is)") << "café Erdős" << v << "ő";
        QTest::newRow("secret: letters, digits, symbols") << "Ab1!@$^*()_+-[]{}~" << s << "";
        QTest::newRow("secret: space") << "new pass1" << s << " ";
        QTest::newRow("secret: full-width space") << "new\u3000pass1" << s << "\u3000";
        QTest::newRow("secret: Chinese") << "密码abc123" << s << "密";
        QTest::newRow("secret: &") << "abcdef&gh" << s << "&";
        QTest::newRow("secret: =") << "abc=def1" << s << "=";
        QTest::newRow("escaped: separators go") << "#123#&优惠50%=?/" << e << "";
        QTest::newRow("escaped: emoji refused") << QString::fromUcs4(U"a😀") << e << QString::fromUcs4(U"😀");
    }
    void theFirstCharacterABoxCannotSendIsNamed() {
        QFETCH(QString, text);
        QFETCH(TypedKind, kind);
        QFETCH(QString, refused);
        QCOMPARE(net::refusedCharacter(text, kind).value_or(QString()), refused);
        QCOMPARE(net::sendsAsTyped(text, kind), refused.isEmpty());
    }

    void theRefusalNamesTheBoxAndTheCharacter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TypedKind>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("password space")
            << "new pass1" << TypedKind::Secret
            << "新密码不能包含空格：密码只能用英文字母、数字和符号，不能有空格、中文或 & # = ? / % 等字符";
        QTest::newRow("password &")
            << "abcdef&gh" << TypedKind::Secret
            << "新密码不能包含“&”：密码只能用英文字母、数字和符号，不能有空格、中文或 & # = ? / % 等字符";
        QTest::newRow("value &") << "a&b" << TypedKind::Value
                                 << "新密码不能包含“&”：& # = ? / % 和控制字符会改变发给平台的请求";
        QTest::newRow("value tab") << "a\tb" << TypedKind::Value
                                   << "新密码不能包含控制字符：& # = ? / % 和控制字符会改变发给平台的请求";
        QTest::newRow("value emoji") << QString::fromUcs4(U"😀") << TypedKind::Value
                                     << "新密码不能包含“" + QString::fromUcs4(U"😀") +
                                            "”：平台的文字编码（GBK）没有这个字符";
    }
    void theRefusalNamesTheBoxAndTheCharacter() {
        QFETCH(QString, text);
        QFETCH(TypedKind, kind);
        QFETCH(QString, message);
        QCOMPARE(net::typedTextRefusal({{QStringLiteral("新密码"), text, kind}}).value_or(QString()), message);
    }

    void theFirstRefusingBoxWins() {
        const QList<net::TypedBox> boxes{{QStringLiteral("安全答案"), QStringLiteral("红色"), TypedKind::Value},
                                         {QStringLiteral("真实姓名"), QStringLiteral("张#三"), TypedKind::Value},
                                         {QStringLiteral("支付宝"), QStringLiteral("a&b"), TypedKind::Value}};
        const QString message = net::typedTextRefusal(boxes).value_or(QString());
        QVERIFY2(message.startsWith(QStringLiteral("真实姓名不能包含“#”")), qPrintable(message));
        QVERIFY(!net::typedTextRefusal({boxes[0]}));
        QVERIFY(!net::typedTextRefusal({}));
    }

    void onlyTheSeparatorsOfATextAreEscaped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("gbk");
        QTest::newRow("plain text byte for byte") << "验证ABC123" << QByteArray("\xD1\xE9\xD6\xA4" "ABC123");
        QTest::newRow("hash, ampersand, percent")
            << "#123#&优惠50%" << QByteArray("%23123%23%26\xD3\xC5\xBB\xDD" "50%25");
        QTest::newRow("what looks like an escape") << "%41" << QByteArray("%2541");
        QTest::newRow("= ? / + and space stay") << "1+1=2? a/b" << QByteArray("1+1=2? a/b");
    }
    void onlyTheSeparatorsOfATextAreEscaped() {
        QFETCH(QString, text);
        QFETCH(QByteArray, gbk);
        QCOMPARE(net::toGbk(net::escapePairBreakers(text)), gbk);
    }
};

QTEST_APPLESS_MAIN(TypedTextTest)
#include "typed_text_test.moc"
