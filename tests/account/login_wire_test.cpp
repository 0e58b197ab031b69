#include <QtTest>

#include "account/login_wire.h"

class LoginRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void credentialChecksInOrder_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("letters digits @ .")
            << QStringLiteral("Ab.c@1") << QStringLiteral("secret") << QString();
        QTest::newRow("underscore") << QStringLiteral("ab_cdef") << QStringLiteral("secret")
                                    << QStringLiteral("用户名不支持中文或字符");
        QTest::newRow("hyphen") << QStringLiteral("ab-cdef") << QStringLiteral("secret")
                                << QStringLiteral("用户名不支持中文或字符");
        QTest::newRow("chinese") << QStringLiteral("用户abcd") << QStringLiteral("secret")
                                 << QStringLiteral("用户名不支持中文或字符");
        QTest::newRow("kelvin sign lower-cases to k")
            << QStringLiteral("abcde\u212A") << QStringLiteral("secret")
            << QStringLiteral("用户名不支持中文或字符");
        QTest::newRow("user 5 bytes")
            << QStringLiteral("abcde") << QStringLiteral("secret") << QStringLiteral("用户名长度少于6位。");
        QTest::newRow("password 5 bytes")
            << QStringLiteral("abcdef") << QStringLiteral("abcde") << QStringLiteral("密码长度少于6位。");
        QTest::newRow("password 17 bytes before long user")
            << QStringLiteral("abcdefghijklmnopq") << QStringLiteral("12345678901234567")
            << QStringLiteral("密码长度大于16位。");
        QTest::newRow("chinese password counts two")
            << QStringLiteral("abcdef") << QStringLiteral("密码密码密码密码1")
            << QStringLiteral("密码长度大于16位。");
        QTest::newRow("password 16 bytes")
            << QStringLiteral("abcdef") << QStringLiteral("1234567890123456") << QString();
        QTest::newRow("user 17 bytes") << QStringLiteral("abcdefghijklmnopq") << QStringLiteral("secret")
                                       << QStringLiteral("用户长度大于16位。");
        // The password has no character restriction but "&", at which the platform would cut it.
        QTest::newRow("chinese password within 16 bytes")
            << QStringLiteral("abcdef") << QStringLiteral("密码abc123") << QString();
        QTest::newRow("what the platform reads as data") << QStringLiteral("abcdef") << QStringLiteral("pa/ss?1=2#%x")
                                                         << QString();
        QTest::newRow("password with &")
            << QStringLiteral("abcdef") << QStringLiteral("abcdef&gh")
            << QStringLiteral("密码不能包含“&”：平台会在“&”处截断密码，收不到完整的密码。请先在网页版把密码改为不含“&”的密码，"
                              "再用新密码登录");
    }
    void credentialChecksInOrder() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, refusal);
        QCOMPARE(account::checkCredentials(user, password).value_or(QString()), refusal);
    }

    void replyNeedsElevenFields() {
        QVERIFY(!account::parseLoginReply(QString()).accepted);
        QVERIFY(!account::parseLoginReply(QStringLiteral("1|2|3|4|5|6|7|8|9|10")).accepted);
        // A trailing "|" is no eleventh field.
        QVERIFY(!account::parseLoginReply(QStringLiteral("1|2|3|4|5|6|7|8|9|10|")).accepted);
        QVERIFY(account::parseLoginReply(QStringLiteral("1|2|3|4|5|6|7|8|9|10|用户|")).accepted);
        const auto r = account::parseLoginReply(QStringLiteral("9.5|1.2|x|y|问题|qq|名|支付|公告。|z|商户"));
        QVERIFY(r.accepted);
        QVERIFY(r.merchant);
        QCOMPARE(r.balance, QStringLiteral("9.5"));
        QCOMPARE(r.inviteBalance, QStringLiteral("1.2"));
        QCOMPARE(r.securityQuestion, QStringLiteral("问题"));
        QCOMPARE(r.contactQq, QStringLiteral("qq"));
        QCOMPARE(r.realName, QStringLiteral("名"));
        QCOMPARE(r.alipayAccount, QStringLiteral("支付"));
        QCOMPARE(r.announcement, QStringLiteral("公告。"));
        QVERIFY(!account::parseLoginReply(QStringLiteral("1|2|3|4|5|6|7|8|9|10|用户")).merchant);
    }
};

QTEST_GUILESS_MAIN(LoginRulesTest)
#include "login_wire_test.moc"
