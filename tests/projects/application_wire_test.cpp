#include <QtTest>

#include "check_chain.h"
#include "projects/application_wire.h"

using testsupport::refusalOrRequest;
using testsupport::shortAccess;

class ApplicationRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void removeBlankLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("one line") << "abc"
                                  << "abc";
        QTest::newRow("outer line breaks") << "\r\nabc\r\n"
                                           << "abc";
        QTest::newRow("only one leading pair goes") << "\r\n\r\nabc"
                                                    << "\r\nabc";
        QTest::newRow("two lines stay") << "a\r\nb"
                                        << "a\r\nb";
        QTest::newRow("blank lines collapse") << "a\r\n\r\n\r\nb"
                                              << "a\r\nb";
        QTest::newRow("white-space lines collapse") << "a\r\n  \t\x0b\x0c\r\n\r\nb"
                                                    << "a\r\nb";
        QTest::newRow("full-width space is no white space") << "a\r\n\u3000\r\nb"
                                                            << "a\r\n\u3000\r\nb";
        QTest::newRow("LF then CR") << "a\n\rb"
                                    << "ab";
        QTest::newRow("empty first line and blanks between") << "\r\n砾栈科技\r\n\r\n-登录\r\n"
                                                             << "砾栈科技\r\n-登录";
    }
    void removeBlankLines() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(projects::removeBlankLines(text), expected);
    }

    void receiveChain_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("smsTemplate");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no name") << ""
                                 << "【a】b" << QStringLiteral("请输入项目名称");
        QTest::newRow("no template") << "x"
                                     << "" << QStringLiteral("请输入短信模板");
        const QString format = QStringLiteral("短信模板申请格式不正确。缺少 【 或 】 。可以看下面详细说明。");
        QTest::newRow("no closing bracket") << "x"
                                            << "【a b" << format;
        QTest::newRow("no opening bracket") << "x"
                                            << "a】b" << format;
        QTest::newRow("ascii brackets") << "x"
                                        << "[a]b" << format;
        QTest::newRow("checked name") << "A&b"
                                      << "【甲】#1"
                                      << QStringLiteral(
                                             "http://h:283/sq_xmmccfpd/username=demo01&password=demo123&m="
                                             "%41%26%62&dx=%E3%80%90%E7%94%B2%E3%80%91%23%31&l=1");
    }
    void receiveChain() {
        QFETCH(QString, name);
        QFETCH(QString, smsTemplate);
        QFETCH(QString, expected);
        QCOMPARE(refusalOrRequest(projects::checkReceiveApplication(name, smsTemplate),
                                  projects::nameCheckUrl(shortAccess(), name, smsTemplate)),
                 expected);
    }

    void receiveApplicationFollowsTheCheck() {
        QCOMPARE(
            projects::receiveApplicationUrl(shortAccess(), QStringLiteral("a"), QStringLiteral("【b】")),
            QStringLiteral(
                "http://h:83/sq_dx/username=demo01&password=demo123&m=%61&dx=%E3%80%90%62%E3%80%91&l=1"));
        QVERIFY(projects::projectExists(QStringLiteral("0|项目已经存在，请换个名称")));
        QVERIFY(!projects::projectExists(QStringLiteral("1|可以申请")));
        QCOMPARE(projects::receiveApplicationMessage(QString()),
                 QStringLiteral("，大概15-30秒内平台自动完成审核！"));
    }

    void sendChain_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no name") << ""
                                 << "106" << QStringLiteral("请输入项目名称");
        QTest::newRow("no numbers") << "x"
                                    << "" << QStringLiteral("请输入发送号码");
        QTest::newRow("numbers as typed")
            << "x "
            << "106#107"
            << QStringLiteral(
                   "http://h:83/sq_dx/"
                   "username=demo01&password=demo123&m=%78%20&hm=%31%30%36%23%31%30%37&l=2");
    }
    void sendChain() {
        QFETCH(QString, name);
        QFETCH(QString, numbers);
        QFETCH(QString, expected);
        QCOMPARE(refusalOrRequest(projects::checkSendApplication(name, numbers),
                                  projects::sendApplicationUrl(shortAccess(), name, numbers)),
                 expected);
    }
};

QTEST_APPLESS_MAIN(ApplicationRulesTest)
#include "application_wire_test.moc"
