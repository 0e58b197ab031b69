#include <QtTest>

#include "receive/extraction_rules.h"
#include "receive/poll_wire.h"
#include "receive/rent_wire.h"
#include "renting/rent_filters.h"

using namespace receive;

// The pure decisions of renting, polling and code extraction.
class ReceiveLogicTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rentReplies_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("channel");
        QTest::newRow("full") << "1|13700000001|通道1|0.50" << true << false << true << "13700000001"
                              << "0.50"
                              << "通道1";
        QTest::newRow("channel 3 wins") << "1|137|通道1通道3" << true << false << true << "137"
                                        << ""
                                        << "通道3";
        QTest::newRow("no number") << "1" << true << false << false << ""
                                   << ""
                                   << "";
        QTest::newRow("empty number") << "1||x|1.00" << true << false << false << ""
                                      << "1.00"
                                      << "";
        QTest::newRow("refusal") << "0|暂无可用号码" << true << true << false << ""
                                 << ""
                                 << "";
        QTest::newRow("field 1 not exactly 1") << "1 |137" << true << true << false << ""
                                               << ""
                                               << "";
        QTest::newRow("empty") << "" << false << false << false << ""
                               << ""
                               << "";
    }
    void rentReplies() {
        QFETCH(QString, reply);
        const RentReply r = parseRentReply(reply);
        QTEST(r.answered, "answered");
        QTEST(r.refused, "refused");
        QTEST(r.ok, "ok");
        QTEST(r.number, "number");
        QTEST(r.price, "price");
        QTEST(r.channel, "channel");
    }

    void filters_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("opText");
        QTest::addColumn<QString>("region");
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("cardText");
        QTest::addColumn<QStringList>("segments");
        QTest::addColumn<QString>("wire");
        QTest::newRow("defaults") << 0 << "默认"
                                  << "默认" << 0 << "默认" << QStringList{}
                                  << "&id=1001&operator=&region=&card=&loop=1&filer=";
        QTest::newRow("chosen") << 3 << "电信"
                                << "广东" << 1 << "虚拟" << QStringList{"165", "170"}
                                << "&id=1001&operator=3&region=广东&card=1&loop=1&filer=165|170|";
        QTest::newRow("nothing selected")
            << -1 << ""
            << "" << -1 << "" << QStringList{} << "&id=1001&operator=&region=&card=&loop=1&filer=";
    }
    void filters() {
        QFETCH(int, op);
        QFETCH(QString, opText);
        QFETCH(QString, region);
        QFETCH(int, card);
        QFETCH(QString, cardText);
        QFETCH(QStringList, segments);
        QFETCH(QString, wire);
        QString text;
        for (const auto& p : renting::rentParams(
                 "1001", renting::rentFilters({op, opText, region, card, cardText, segments}), "1"))
            text += "&" + p.key + "=" + p.value;
        QCOMPARE(text, wire);
    }

    void projectIds_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("id");
        QTest::newRow("favourite") << "[1003]名称 - {价格}：0.50" << 1003;
        QTest::newRow("placeholder") << "您未收藏任何项目" << 0;
        QTest::newRow("not a number") << "[12a]x" << 0;
        QTest::newRow("below") << "[999]x" << 999;
    }
    void projectIds() {
        QFETCH(QString, item);
        QTEST(projectNumber(projectIdOf(item)), "id");
    }

    void fetchReplies_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("hasTime");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("hasSms");
        QTest::addColumn<QString>("sms");
        QTest::newRow("sms") << "1|[手机号码最后回码时间：2026年12月14日12时30分5秒]|您的验证码为123456"
                             << true << "2026-12-14 12:30:5" << true << "您的验证码为123456";
        QTest::newRow("not yet") << "0|[手机号码最后回码时间：2026年12月13日]|暂未收到短信" << true
                                 << "2026-12-13 " << false << "";
        QTest::newRow("time without 年")
            << "0|[手机号码最后回码时间：无记录]|x" << true << "无记录" << false << "";
        QTest::newRow("bar inside sms") << "1|t|码123|456请" << false << "" << true << "码123|456请";
        QTest::newRow("last-code time after the sms")
            << "1|x|您的验证码123|[手机号码最后回码时间：2026年12月14日12时30分5秒]" << true
            << "2026-12-14 12:30:5" << true << "您的验证码123";
        QTest::newRow("bar in the sms, marker after it")
            << "1|x|码12|34|[手机号码最后回码时间：2026年1月2日]|later" << true << "2026-1-2 " << true
            << "码12|34";
        QTest::newRow("trailing bar") << "1|t|码123|" << false << "" << true << "码123";
        QTest::newRow("two fields") << "1|only" << false << "" << false << "";
        QTest::newRow("empty") << "" << false << "" << false << "";
    }
    void fetchReplies() {
        QFETCH(QString, reply);
        const FetchReply r = parseFetchReply(reply);
        QTEST(r.hasLastCodeTime, "hasTime");
        QTEST(r.lastCodeTime, "time");
        QTEST(r.hasSms, "hasSms");
        QTEST(r.sms, "sms");
    }

    void reRentReplies() {
        QCOMPARE(parseReRentReply("1|137").number, QStringLiteral("137"));
        QVERIFY(!parseReRentReply("0|号码已在使用中").ok);
        QCOMPARE(parseReRentReply("0|号码已在使用中").fieldCount, 2);
        QCOMPARE(parseReRentReply("").fieldCount, 0);
    }

    void logLines() {
        QCOMPARE(smsLogLine(false, 2, "137", "码1"), QStringLiteral("已取回短信[137]码1\r\n"));
        QCOMPARE(smsLogLine(true, 2, "137", "码1"), QStringLiteral("第:2个已取回短信[137]码1\r\n"));
    }

    void extraction_data() {
        QTest::addColumn<QString>("sms");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("code");
        const QString sms = QStringLiteral("【项目8】您的验证码为123456，请在5分钟内使用");
        QTest::newRow("no rules: first digits") << "1|您的验证码为123456"
                                                << ""
                                                << "1";
        QTest::newRow("no rules, project digits first") << sms << ""
                                                        << "8";
        QTest::newRow("rule") << sms << "码为#c-，请#c+"
                              << "123456";
        QTest::newRow("first rule misses, second decides") << sms << "甲#c-乙#c+码为#c-，请#c+"
                                                           << "123456";
        QTest::newRow("first matching rule wins") << sms << "验证#c-，#c+码为#c-，请#c+"
                                                  << "码为123456";
        QTest::newRow("front only: the run after it") << sms << "码为#c-无#c+"
                                                      << "123456";
        QTest::newRow("front only, colon and space skipped") << "验证码： AB12cd，勿告知他人"
                                                             << "验证码#c-无#c+"
                                                             << "AB12cd";
        QTest::newRow("back only: the run before it") << "123456为您的验证码，5分钟内有效"
                                                      << "无#c-为您的#c+"
                                                      << "123456";
        QTest::newRow("front only, keyword absent: next rule") << sms << "口令#c-无#c+码为#c-，请#c+"
                                                               << "123456";
        QTest::newRow("both 无 skipped") << sms << "无#c-无#c+"
                                         << "8";
        QTest::newRow("back 无 present") << "码为42无事"
                                         << "码为#c-无#c+"
                                         << "42";
        QTest::newRow("empty front reads like 无") << sms << "#c-，请#c+"
                                                   << "123456";
        QTest::newRow("unreadable pieces ignored") << sms << "坏的#c+码为#c-，请#c-多余#c+"
                                                   << "123456";
        QTest::newRow("no digits") << "没有数字"
                                   << ""
                                   << "";
        QTest::newRow("full-width digits are not digits") << "１２３abc45"
                                                          << ""
                                                          << "45";
        QTest::newRow("spaces around the cut dropped") << "您的动态码是 567890 ，请勿泄露"
                                                       << "动态码是#c-，#c+"
                                                       << "567890";
        QTest::newRow("full-width spaces and a tab dropped") << QStringLiteral("动态码是\u3000\t567890\u3000，")
                                                             << "动态码是#c-，#c+"
                                                             << "567890";
        QTest::newRow("spaces inside kept") << "码为 12 34 ，请"
                                            << "码为#c-，请#c+"
                                            << "12 34";
        QTest::newRow("a cut of spaces only: next rule") << "码为 ，请 7788"
                                                         << "码为#c-，请#c+请#c-无#c+"
                                                         << "7788";
    }
    void extraction() {
        QFETCH(QString, sms);
        QFETCH(QString, rules);
        QTEST(extractCode(sms, rules), "code");
    }

    // Which rule gave the code: the index of the first that cuts something, or the digit fallback.
    void matchNamesTheRule_data() {
        QTest::addColumn<QString>("sms");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("code");
        QTest::newRow("second rule") << "您的验证码为123456，请勿告知" << 1 << "123456";
        QTest::newRow("first rule") << "动态码是 8899 ，" << 0 << "8899";
        QTest::newRow("no rule: digits") << "口令 4321" << int(RuleMatch::kDigitRun) << "4321";
        QTest::newRow("nothing at all") << "没有口令" << int(RuleMatch::kDigitRun) << "";
    }
    void matchNamesTheRule() {
        QFETCH(QString, sms);
        const QList<ExtractionRule> rules = parseRules(QStringLiteral("动态码是#c-，#c+码为#c-，请#c+"));
        const RuleMatch match = matchRules(sms, rules);
        QTEST(match.rule, "rule");
        QTEST(match.code, "code");
    }

    void existingRuleIsFound() {
        const QList<ExtractionRule> rules = parseRules(QStringLiteral("码为#c-，请#c+码为#c-无#c+"));
        QCOMPARE(indexOfRule(rules, "码为", "，请"), 0);
        QCOMPARE(indexOfRule(rules, "码为", ""), 1);  // stored as 无
        QCOMPARE(indexOfRule(rules, "码为", "无"), 1);
        QCOMPARE(indexOfRule(rules, "码", "，请"), -1);
    }

    void keywordRefusals_data() {
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << "码为"
                               << "，请" << false;
        QTest::newRow("empty side") << "码为"
                                    << "" << false;
        QTest::newRow("rule separator") << "码#c-为"
                                        << "" << true;
        QTest::newRow("rule end in back") << "码为"
                                          << "请#c+" << true;
        QTest::newRow("emoji") << QString::fromUtf8("码为\xF0\x9F\x98\x80") << "" << true;
        QTest::newRow("rare character outside GBK") << "码为" << QString(QChar(0x0E01)) << true;
    }
    void keywordRefusals() {
        QFETCH(QString, front);
        QFETCH(QString, back);
        QTEST(keywordRefusal(front, back).has_value(), "refused");
    }

    void ruleListRewrites() {
        QCOMPARE(withRuleAdded("", "码为", "，请"), QStringLiteral("码为#c-，请#c+"));
        QCOMPARE(withRuleAdded("a#c-b#c+", "码为", ""), QStringLiteral("a#c-b#c+码为#c-无#c+"));
        QCOMPARE(withRuleRemoved("a#c-b#c+x#c-y#c+a#c-b#c+", "a", "b"), QStringLiteral("x#c-y#c+"));
        QCOMPARE(withRuleRemoved("a#c-b#c+", "a", "b"), QString());
        QCOMPARE(withRuleRemoved("坏#c+a#c-b#c+", "x", "y"), QStringLiteral("a#c-b#c+"));
        QCOMPARE(withRuleRemoved("a#c-b#c+", "", ""), QStringLiteral("a#c-b#c+"));
    }
};

QTEST_APPLESS_MAIN(ReceiveLogicTest)
#include "receive_logic_test.moc"
