#include <QtTest>

#include "check_chain.h"
#include "finance/invite_wire.h"
#include "finance/recharge_wire.h"
#include "finance/withdraw_wire.h"

using testsupport::refusalOrRequest;
using testsupport::shortAccess;

namespace {
const QString kError = QStringLiteral("卡密购买地址： [ 错误，请重新打开 ]");
}  // namespace

class MoneyRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shopLinkSplit_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("no answer") << QString() << QStringList(3, kError);
        QTest::newRow("no address") << "暂停购卡|请联系客服" << QStringList(3, kError);
        QTest::newRow("three parts") << "a.com|b.cn|c.net" << QStringList{"a.com", "b.cn", "c.net"};
        QTest::newRow("four parts use three") << "a.com|b|c|d" << QStringList{"a.com", "b", "c"};
        QTest::newRow("two parts keep the third caption")
            << "http://a|http://b" << QStringList{"http://a", "http://b"};
        QTest::newRow("no bar") << "http://shop.example/links" << QStringList(3, "http://shop.example/links");
        QTest::newRow("trailing bar only") << "liebiao|" << QStringList(3, "liebiao|");
    }
    void shopLinkSplit() {
        QFETCH(QString, file);
        QFETCH(QStringList, captions);
        QCOMPARE(finance::shopLinkCaptions(file), captions);
    }

    void shopLinkTarget_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("target");
        QTest::newRow("plain url") << "https://shop.example/1"
                                   << "https://shop.example/1";
        QTest::newRow("label before url") << "卡密购买地址：http://h/shop/1 "
                                          << "http://h/shop/1";
        QTest::newRow("error caption") << kError << "";
        QTest::newRow("other scheme") << "file:///etc/passwd"
                                      << "";
    }
    void shopLinkTarget() {
        QFETCH(QString, caption);
        QFETCH(QString, target);
        QCOMPARE(finance::shopLinkTarget(caption), target);
    }

    void faceValueRepair_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sent");
        QTest::newRow("marker 20 anywhere") << "ABCDEFGHJK20MNPQRSTUVWXYZ2345678"
                                            << "ABCDEFGHJK20MNPQRSTUVWXYZ2345678";
        QTest::newRow("leading 1.0") << "1.0ABCDEFGHJKMNPQRSTUVWXYZ23456"
                                     << "1.0ABCDEFGHJKMNPQRSTUVWXYZ23456";
        QTest::newRow("no marker") << "A1B.C0DEFGHJKMNPQRSTUVWXYZ234567"
                                   << "1.0ABCDEFGHJKMNPQRSTUVWXYZ234567";
        QTest::newRow("500") << "X500"
                             << "X500";
    }
    void faceValueRepair() {
        QFETCH(QString, code);
        QFETCH(QString, sent);
        QCOMPARE(finance::repairFaceValue(code), sent);
    }

    void cardCodeChain_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        const QString url = QStringLiteral("http://h:6581/km/username=demo01&password=demo123&k=");
        const QString order = QStringLiteral("不能用订单号充值！【请看下面的说明】");
        const QString tooLong =
            QStringLiteral("卡密错误！卡密一般是32-34位！不能用订单号充值！【请看下面的说明】");
        QTest::newRow("empty") << " \u3000\t" << QStringLiteral("订单号/卡密不能为空！");
        QTest::newRow("27 bytes") << QString(27, 'A') << order;
        QTest::newRow("28 bytes repaired") << QString(28, 'A') << url + "1.0" + QString(28, 'A');
        QTest::newRow("34 bytes with marker") << "10" + QString(32, 'B') << url + "10" + QString(32, 'B');
        QTest::newRow("35 bytes") << QString(35, 'A') << tooLong;
        const QString alphabet =
            QStringLiteral("卡密只能由字母、数字、“.”、“-”和“_”组成，请检查后重新粘贴！");
        QTest::newRow("14 Chinese are outside the alphabet") << QString(14, QChar(0x5361)) << alphabet;
        QTest::newRow("dash short sent unchanged") << "1-2" << url + "1-2";
        QTest::newRow("dash 35 sent unchanged") << QString(34, 'A') + "-" << url + QString(34, 'A') + "-";
        QTest::newRow("cleaned: spaces around, tab inside")
            << " \u300010AAAA\tAAAAAAAAAAAAAAAAAAAAAAAAAA  " << url + "10" + QString(30, 'A');
        QTest::newRow("& adds no pair") << "10&x=" + QString(25, 'A') << alphabet;
        QTest::newRow("dash does not skip the alphabet") << "1-2&i=1" << alphabet;
        QTest::newRow("dash with # refused") << "1-2#" << alphabet;
        QTest::newRow("space inside refused") << "10AAAA AAAAAAAAAAAAAAAAAAAAAAAAAA" << alphabet;
        QTest::newRow("dots, dashes and underscores kept") << "1.0_A-B" << url + "1.0_A-B";
    }
    void cardCodeChain() {
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        const QString code = finance::cleanCardCode(pasted);
        QCOMPARE(refusalOrRequest(finance::checkCardCode(code),
                                  finance::rechargeUrl(shortAccess(), finance::cardCodeToSend(code))
                                      .value_or(QStringLiteral("(no request)"))),
                 expected);
    }

    void rechargeNotices_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("dashed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("question");
        QTest::newRow("dashed, no answer") << "" << true << "充值失败请确认充值卡密重试！" << true;
        QTest::newRow("dashed, used shown as is") << "卡密被使用" << true << "卡密被使用" << true;
        QTest::newRow("no answer") << "" << false << "充值失败！请重试【或者看下面的说明】" << true;
        QTest::newRow("used")
            << "0|卡密被使用" << false
            << "充值失败！或者卡密已经被充值过了！正常情况充值成功后30秒内会更新余额【或者看下面的说明】"
            << false;
        QTest::newRow("other") << "1|充值成功10元" << false << "1|充值成功10元" << true;
    }
    void rechargeNotices() {
        QFETCH(QString, answer);
        QFETCH(bool, dashed);
        QFETCH(QString, text);
        QFETCH(bool, question);
        const finance::Notice n = finance::rechargeNotice(answer, dashed);
        QCOMPARE(n.text, text);
        QCOMPARE(n.question, question);
    }

    void withdrawalChain_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected");
        const QString minimum = QStringLiteral("积分提现最低20积分起");
        const QString tens = QStringLiteral("提现只支持10的倍数，如20、30");
        const QString url = QStringLiteral("http://h:38123/tj/username=demo01&password=demo123&j=");
        QTest::newRow("15") << "15" << minimum;
        QTest::newRow("empty") << "" << minimum;
        QTest::newRow("-30") << "-30" << minimum;
        QTest::newRow("letters") << "abc" << minimum;
        QTest::newRow("19.99") << "19.99" << minimum;
        QTest::newRow("25") << "25" << tens;
        QTest::newRow("20.0") << "20.0" << tens;
        QTest::newRow("30") << "30" << url + "30&i=0";
        const QString digits = QStringLiteral("提现积分只能填写数字，如20、30");
        QTest::newRow("30abc refused") << "30abc" << digits;
        QTest::newRow("20&i=1 cannot set the urgent flag") << "20&i=1" << digits;
        QTest::newRow("leading space") << " 30" << digits;
        QTest::newRow("plus sign") << "+30" << digits;
        QTest::newRow("full-width digits") << QStringLiteral("３０") << minimum;
        QTest::newRow("huge multiple of ten")
            << "900000000000000000000000000000" << url + "900000000000000000000000000000&i=0";
        QTest::newRow("huge not a multiple") << "900000000000000000000000000001" << tens;
    }
    void withdrawalChain() {
        QFETCH(QString, amount);
        QFETCH(QString, expected);
        QCOMPARE(refusalOrRequest(finance::checkWithdrawal(amount),
                                  finance::withdrawalUrl(shortAccess(), amount, false)
                                      .value_or(QStringLiteral("(no request)"))),
                 expected);
    }

    // The builders refuse a value that could bend the request, whatever checked it before (or nothing).
    void buildersRefuseRequestSeparators_data() {
        QTest::addColumn<QString>("value");
        for (const char* v : {"20&i=1", "20=", "20#", "20?a", "20/tj/", "20%26i=1", "20 ", "20\r\n", "二十"})
            QTest::newRow(v) << QString::fromUtf8(v);
    }
    void buildersRefuseRequestSeparators() {
        QFETCH(QString, value);
        QVERIFY(!finance::withdrawalUrl(shortAccess(), value, false));
        QVERIFY(!finance::withdrawalUrl(shortAccess(), value, true));
        QVERIFY(!finance::rechargeUrl(shortAccess(), value));
        QVERIFY(!finance::rechargeUrl(shortAccess(), "1-" + value));
    }
    void buildersRefuseEmptyValues() {
        QVERIFY(!finance::withdrawalUrl(shortAccess(), QString(), false));
        QVERIFY(!finance::rechargeUrl(shortAccess(), QString()));
    }

    void urgentAndAutoConversionRequests() {
        QCOMPARE(finance::withdrawalUrl(shortAccess(), QStringLiteral("30"), true).value_or(QString()),
                 QStringLiteral("http://h:38123/tj/username=demo01&password=demo123&j=30&i=1"));
        QCOMPARE(finance::autoConversionStateUrl(shortAccess()),
                 QStringLiteral("http://h:85/zdtk/username=demo01&password=demo123&z=1"));
        QCOMPARE(finance::setAutoConversionUrl(shortAccess(), false),
                 QStringLiteral("http://h:85/zdtk/username=demo01&password=demo123&lx=0"));
        QVERIFY(finance::autoConversionOn(QStringLiteral("1")));
        QVERIFY(!finance::autoConversionOn(QStringLiteral("1 ")));
        QVERIFY(!finance::autoConversionOn(QString()));
        QVERIFY(finance::withdrawalAccepted(QStringLiteral("1|提现申请处理中")));
        QVERIFY(!finance::withdrawalAccepted(QStringLiteral("0|积分不足")));
    }

    void inviteLink() {
        QCOMPARE(finance::inviteLink(QStringLiteral("zc/?uid="), QStringLiteral("demo01")),
                 QStringLiteral("zc/?uid=demo01"));
        QCOMPARE(finance::inviteLink(QStringLiteral("http://h/zc/?uid="), QStringLiteral("u")),
                 QStringLiteral("http://h/zc/?uid=u"));
        QCOMPARE(finance::inviteLink(QStringLiteral("http://h/reg"), QStringLiteral("u")), QString());
        QCOMPARE(finance::inviteLink(QString(), QStringLiteral("u")), QString());
    }
};

QTEST_APPLESS_MAIN(MoneyRulesTest)
#include "money_wire_test.moc"
