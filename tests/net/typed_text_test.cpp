#include <QTest>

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
        const auto v = TypedKind::Value, n = TypedKind::NewPassword, l = TypedKind::LoginPassword;
        QTest::newRow("value: Chinese, space, @ and .") << "张 三 a@b.cn" << v << "";
        QTest::newRow("value: what the platform reads as data") << "资讯/阅读 #c-1 a=b why? 50% 2008/9" << v << "";
        QTest::newRow("value: &") << "a&b@example.com" << v << "&";
        QTest::newRow("value: & after other separators") << "a=b/c&d" << v << "&";
        QTest::newRow("value: tab") << "a\tb" << v << "\t";
        QTest::newRow("value: line feed") << "a\nb" << v << "\n";
        QTest::newRow("value: DEL") << "a\x7F" << v << "\x7F";
        QTest::newRow("value: full-width ？ and ＆ are no separators") << "为什么？＆" << v << "";
        QTest::newRow("value: emoji is no GBK") << (QStringLiteral("ok") + QString::fromUcs4(U"😀")) << v
                                               << QString::fromUcs4(U"😀");
        QTest::newRow("value: ő is no GBK (é is)") << "café Erdős" << v << "ő";
        QTest::newRow("new password: symbols and Chinese") << "pa/ss?1=2#%x密" << n << "";
        QTest::newRow("new password: space") << "new pass1" << n << " ";
        QTest::newRow("new password: full-width space") << "new\u3000pass1" << n << "\u3000";
        QTest::newRow("new password: &") << "abcdef&gh" << n << "&";
        QTest::newRow("new password: tab") << "abc\tdef" << n << "\t";
        QTest::newRow("login password: anything but &") << "pa/ss?1=2#%x 密码\t" << l << "";
        QTest::newRow("login password: &") << "abc&def" << l << "&";
    }
    void theFirstCharacterABoxCannotSendIsNamed() {
        QFETCH(QString, text);
        QFETCH(TypedKind, kind);
        QFETCH(QString, refused);
        QCOMPARE(net::refusedCharacter(text, kind).value_or(QString()), refused);
        QCOMPARE(net::sendsAsTyped(text, kind), refused.isEmpty());
    }

    void theRefusalNamesTheBoxTheCharacterAndWhy_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TypedKind>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("value &") << "a&b" << TypedKind::Value << "新密码不能包含“&”：平台会在“&”处截断这一项";
        QTest::newRow("value tab") << "a\tb" << TypedKind::Value << "新密码不能包含控制字符：控制字符无法原样发给平台";
        QTest::newRow("value emoji") << QString::fromUcs4(U"😀") << TypedKind::Value
                                     << "新密码不能包含“" + QString::fromUcs4(U"😀") +
                                            "”：平台的文字编码（GBK）没有这个字符";
        QTest::newRow("new password space")
            << "new pass1" << TypedKind::NewPassword
            << "新密码不能包含空格：登录时会去掉密码中的空格，这样的密码将无法登录";
        QTest::newRow("new password full-width space")
            << "new\u3000pass1" << TypedKind::NewPassword
            << "新密码不能包含全角空格：登录时会去掉密码中的空格，这样的密码将无法登录";
        QTest::newRow("login password &")
            << "abc&def" << TypedKind::LoginPassword
            << "新密码不能包含“&”：平台会在“&”处截断密码，收不到完整的密码。请先在网页版把密码改为不含“&”的密码，"
               "再用新密码登录";
    }
    void theRefusalNamesTheBoxTheCharacterAndWhy() {
        QFETCH(QString, text);
        QFETCH(TypedKind, kind);
        QFETCH(QString, message);
        QCOMPARE(net::typedTextRefusal({{QStringLiteral("新密码"), text, kind}}).value_or(QString()), message);
    }

    void theFirstRefusingBoxWins() {
        const QList<net::TypedBox> boxes{{QStringLiteral("安全答案"), QStringLiteral("2008/9"), TypedKind::Value},
                                         {QStringLiteral("真实姓名"), QStringLiteral("张&三"), TypedKind::Value},
                                         {QStringLiteral("支付宝"), QStringLiteral("a&b"), TypedKind::Value}};
        const QString message = net::typedTextRefusal(boxes).value_or(QString());
        QVERIFY2(message.startsWith(QStringLiteral("真实姓名不能包含“&”")), qPrintable(message));
        QVERIFY(!net::typedTextRefusal({boxes[0]}));
        QVERIFY(!net::typedTextRefusal({}));
    }
};

QTEST_APPLESS_MAIN(TypedTextTest)
#include "typed_text_test.moc"
