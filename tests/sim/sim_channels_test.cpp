// Channels 2 and 3 of the simulated platform: the JSON-like lists, renting with the text filters,
// given numbers, the SMS through "/yh_qm/" (channel 3 with the bare id), release and blacklist.
#include "sim_client.h"

#include <QStringList>
#include <QTest>

namespace {

// The value of a key as the client cuts it: from `key":"` to the next quote.
QString valueOf(const QString& element, const QString& key) {
    // The marker leaves out the key's opening quote, so a key also matches the tail of a longer
    // one: "id" would hit `uid":"` if that came first in the text.
    const QString marker = key + "\":\"";
    const int at = element.indexOf(marker);
    if (at < 0) return {};
    const int from = at + marker.size();
    return element.mid(from, element.indexOf('"', from) - from);
}

// The elements between `data":[` and the next "]," split at "},{".
QStringList elements(const QString& body) {
    // An empty list, `data":[],`, yields one empty string rather than no elements, because split()
    // keeps the empty piece. Names such as "[50012]游戏专属甲" do not end the list early, as their
    // bracket is not followed by a comma.
    const int at = body.indexOf("data\":[");
    const int end = body.indexOf("],", at);
    if (at < 0 || end < 0) return {};
    return body.mid(at + 7, end - at - 7).split("},{");
}

}  // namespace

// Drives a simulated platform over its service ports and checks the literal answer texts. QTest
// calls init() and cleanup() around each test function and each data row, so balances, rentals and
// blacklists start afresh and rows do not depend on one another. In these tests port 1500 serves
// channel 2, 1600 serves channel 3, and 38123 hands out the SMS of both.
class SimChannelsTest : public QObject {
    Q_OBJECT

    simtest::Client c{"127.0.36.1"};
    // Looks the platform up on each call, because some tests stop or replace the one that init()
    // started; a stored reference would dangle.
    sim::Platform& p() { return *c.platform; }
    QString api(int port, const std::string& t) { return c.api(port, t); }
    // The credentials follow the path directly, without a question mark, and further parameters
    // are appended with "&". A user other than demo01 gets the second password.
    static std::string auth(const std::string& path, const std::string& user = "demo01") {
        return simtest::Client::auth(path, user, user == "demo01" ? "demo123" : "shop123");
    }

private Q_SLOTS:
    void init() {
        QVERIFY(c.start());
        // The order of the pool matters: a rental takes the first entry that passes its filters.
        // The second field is what the operator filter selects, so 中国电信 finds the entry with 3 and
        // 中国联通 the one with 2.
        p().setNumberPool({
            {"13800000001", 1, "北京", 2},
            {"13300000002", 3, "上海", 2},
            {"17000000003", 1, "北京", 1},
            {"16500000004", 2, "广东", 1},
        });
    }
    void cleanup() { c.stop(); }

    // ---- channel 2 ----
    void channel2Search_data() {
        QTest::addColumn<QString>("ss");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("all") << "" << QStringList{"3001", "3002", "3003", "3004"};
        QTest::newRow("name") << "阅读" << QStringList{"3002"};
        QTest::newRow("id") << "3003" << QStringList{"3003"};
        QTest::newRow("nothing") << "无此项目" << QStringList{};
    }
    void channel2Search() {
        QFETCH(QString, ss);
        QFETCH(QStringList, ids);
        const QString body = api(1500, auth("/yh_qh/liebiao_ss/") + "&ss=" + ss.toStdString());
        // Tells a successful search with no hits from a refusal, which would also give an empty
        // list below.
        QVERIFY(body.contains("\"msg\""));
        QStringList got;
        for (const auto& e : elements(body)) {
            // Drops the single empty piece that elements() returns for an empty list, so the
            // "nothing" row compares equal to an empty list.
            if (!valueOf(e, "id").isEmpty()) got << valueOf(e, "id");
        }
        QCOMPARE(got, ids);
    }
    void channel2ElementsCarryEscapedSlashes() {
        const QString body = api(1500, auth("/yh_qh/liebiao_ss/") + "&ss=3002");
        // Comparing the whole body pins the key order and the `\/` escape too, on which a reader
        // that cuts the text instead of parsing it depends.
        QCOMPARE(body, QStringLiteral(
                           "{\"code\":200,\"msg\":\"ok\",\"data\":[{\"id\":\"3002\",\"mc\":\"资讯\\/阅读甲\","
                           "\"dj\":\"0.45\"}],\"count\":1}"));
    }
    void channel2RentFetchRelease() {
        const QString a =
            api(1500, auth("/yh_qh/") + "&xmmc=游戏甲&id=3001&operator=中国电信&region=&card=&loop=1&filer=");
        QVERIFY2(a.contains("成功"), qPrintable(a));
        QCOMPARE(valueOf(a, "phone"), QStringLiteral("13300000002"));
        // The price is taken when the number is rented, before an SMS has arrived: 10000 - 60
        // leaves 9940 cents.
        QCOMPARE(p().user("demo01")->balanceCents, 10000 - 60);
        const std::string fetch = auth("/yh_qm/") + "&id=3001&phone=13300000002";
        QVERIFY(api(38123, fetch).endsWith("|暂未收到短信"));
        QVERIFY(p().deliverSmsNow("13300000002"));
        // The answer is cut at the bars: field 0 is the state and field 2 the message. value()
        // gives an empty string for a missing field, so a short answer fails the comparison
        // instead of asserting inside the list.
        const QStringList f = api(38123, fetch).split('|');
        QCOMPARE(f.value(0), QStringLiteral("1"));
        QVERIFY2(f.value(2).startsWith("【游戏甲】您的验证码为"), qPrintable(f.value(2)));
        QCOMPARE(api(130, auth("/yh_mx/")).section('|', 0, 0), QStringLiteral("36"));
        QCOMPARE(api(1500, auth("/yh_sf/") + "&id=3001&phone=13300000002"),
                 QStringLiteral("{\"code\":200,\"msg\":\"success\"}"));
        // The first release ended the rental, so the same request must now fail. Its reason comes
        // percent-encoded as UTF-8 rather than as plain Chinese text.
        const QString again = api(1500, auth("/yh_sf/") + "&id=3001&phone=13300000002");
        QVERIFY(!again.contains("success"));
        QVERIFY(again.contains("%E6%89%8B%E6%9C%BA%E5%8F%B7%E4%B8%8D%E5%AD%98%E5%9C%A8"));  // 手机号不存在
    }
    void channel2Filters_data() {
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QString>("phone");  // or the whole refusal
        QTest::newRow("不限制 = empty") << "&operator=&region=&card=&loop=1&filer="
                                        << "13800000001";
        QTest::newRow("中国联通") << "&operator=中国联通&region=&card=&loop=1&filer="
                                  << "16500000004";
        // 北京 leaves 13800000001 and 17000000003, and the card filter then drops the first of them.
        QTest::newRow("虚拟, region") << "&operator=&region=北京&card=虚拟&loop=1&filer="
                                      << "17000000003";
        // `filer` lists prefixes to leave out. With 138 and 133 gone, the first entry left is
        // 17000000003; if the last segment were lost for want of a closing bar, 13300000002 would
        // come back instead.
        QTest::newRow("segments without trailing bar") << "&operator=&region=&card=&loop=1&filer=138|133"
                                                       << "17000000003";
        // A known operator without numbers and an unknown operator name are told apart: the first
        // reports no number, the second, in the next row, a parameter error.
        QTest::newRow("中国广电: none") << "&operator=中国广电&region=&card=&loop=1&filer="
                                        << "0|暂无可用号码";
        QTest::newRow("unknown operator") << "&operator=移动&region=&card=&loop=1&filer="
                                          << "0|参数错误";
        // Filters may be empty, but the parameter itself has to be present: leaving out `loop` is
        // an error.
        QTest::newRow("no loop") << "&operator=&region=&card=&filer="
                                 << "0|参数错误";
    }
    void channel2Filters() {
        QFETCH(QString, filters);
        QFETCH(QString, phone);
        const QString a = api(1500, auth("/yh_qh/") + "&xmmc=游戏甲&id=3001" + filters.toStdString());
        // Refusals are plain text starting with "0|", while successes are JSON-like, so the prefix
        // of the expected value decides how to compare.
        if (phone.startsWith("0|")) {
            QCOMPARE(a, phone);
        } else {
            QCOMPARE(valueOf(a, "phone"), phone);
        }
    }
    void channel2Refusals_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("wrong password")
            << "/yh_qh/username=demo01&password=x&xmmc=a&id=3001&operator=&region=&card=&loop=1&filer="
            << "0|账号或密码错误";
        QTest::newRow("unknown project")
            << "/yh_qh/username=demo01&password=demo123&xmmc=a&id=1&operator=&region=&card=&loop=1&filer="
            << "0|项目不存在";
        // A project id of another channel is answered just like one that does not exist.
        QTest::newRow("channel-1 id")
            << "/yh_qh/username=demo01&password=demo123&xmmc=a&id=1001&operator=&region=&card=&loop=1&filer="
            << "0|项目不存在";
        QTest::newRow("no xmmc")
            << "/yh_qh/username=demo01&password=demo123&id=3001&operator=&region=&card=&loop=1&filer="
            << "0|参数错误";
        QTest::newRow("given: no phone") << "/yh_zdqh/username=demo01&password=demo123&xmmc=a&id=3001"
                                         << "0|参数错误";
        QTest::newRow("given: unknown")
            << "/yh_zdqh/username=demo01&password=demo123&xmmc=a&id=3001&phone=19900000000"
            << "0|号码不存在";
        QTest::newRow("search wrong password") << "/yh_qh/liebiao_ss/username=demo01&password=x&ss="
                                               << "0|账号或密码错误";
    }
    void channel2Refusals() {
        QFETCH(QString, target);
        QFETCH(QString, expected);
        QCOMPARE(api(1500, target.toStdString()), expected);
        // A refusal must leave no rental behind, whichever check caused it.
        QVERIFY(p().rentals().empty());
    }
    // The switch for UTF-8 answers: every answer of the channel-2 and channel-3 services, refusals
    // included, comes as the same text in UTF-8; other services stay GBK; off again, GBK again.
    void channelAnswersInUtf8OnRequest_data() {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("switched");
        QTest::newRow("channel 2 search")
            << 1500 << "/yh_qh/liebiao_ss/username=demo01&password=demo123&ss=3002"
            << "{\"code\":200,\"msg\":\"ok\",\"data\":[{\"id\":\"3002\",\"mc\":"
               "\"资讯\\/阅读甲\",\"dj\":\"0.45\"}],\"count\":1}"
            << true;
        QTest::newRow("channel 2 refusal")
            << 1500
            << "/yh_qh/username=demo01&password=demo123&xmmc=a&id=1&operator=&region=&card=&loop=1&filer="
            << "0|项目不存在" << true;
        QTest::newRow("channel 2 account error") << 1500 << "/yh_qh/liebiao_ss/username=demo01&password=x&ss="
                                                 << "0|账号或密码错误" << true;
        QTest::newRow("channel 3 refusal")
            << 1600
            << "/yh_zsqh/"
               "username=demo01&password=demo123&yhj=1&xmmc=x&id=50012-ZZZZZZ&operator=&region=&card="
               "&loop=1&filer="
            << "0|专属项目不存在" << true;
        // The empty expected text skips the comparison of wording; this row is about the bytes
        // staying the same while the switch is on.
        QTest::newRow("channel 1 stays GBK")
            << 38123 << "/yh_qm/username=demo01&password=demo123&id=1&phone=1"
            << "" << false;
    }
    void channelAnswersInUtf8OnRequest() {
        QFETCH(int, port);
        QFETCH(QString, target);
        QFETCH(QString, expected);
        QFETCH(bool, switched);
        // rawhttp sends the target unchanged, so it is put into GBK here. ASCII is the same in
        // both encodings; a row with Chinese text would need the conversion.
        const std::string wire = sim::utf8ToGbk(target.toStdString());
        const auto fetch = [&] {
            const auto r = rawhttp::get("127.0.36.1", p().listenPort(port), wire);
            // The marker text keeps a truncated or missing answer from being compared as if it
            // were a real one.
            return r.complete() ? r.body : std::string("<incomplete>");
        };
        // The baseline is taken before the switch is touched and serves twice: converted, as the
        // text expected in UTF-8, and unchanged, as the bytes expected once the switch is off
        // again.
        const std::string gbk = fetch();
        QVERIFY(gbk != "<incomplete>");
        const std::string utf8 = sim::gbkToUtf8(gbk);
        // For pure ASCII both encodings give the same bytes, and the checks below would pass even
        // if the switch did nothing.
        QVERIFY2(utf8 != gbk, "the answer should hold Chinese text, so the two encodings differ");
        if (!expected.isEmpty()) QCOMPARE(QString::fromStdString(utf8), expected);
        p().setChannelRepliesUtf8(true);
        const std::string on = fetch();
        QCOMPARE(on, switched ? utf8 : gbk);
        p().setChannelRepliesUtf8(false);
        QCOMPARE(fetch(), gbk);
    }
    void channelUtf8SwitchFromTheOptions() {
        // The platform from init() has to stop first, because the new one uses the same address.
        // The new one gets no number pool, which a refused login does not need.
        c.stop();
        sim::Options o;
        o.address = "127.0.36.1";
        o.channelRepliesUtf8 = true;
        c.platform = std::make_unique<sim::Platform>(o);
        QVERIFY(c.platform->start());
        const auto r = rawhttp::get("127.0.36.1", p().listenPort(1500),
                                    "/yh_qh/liebiao_ss/username=demo01&password=x&ss=");
        // The body is compared as raw bytes, without decoding, so a GBK answer would fail here.
        QCOMPARE(r.body, std::string("0|账号或密码错误"));
    }
    // Sends the same request three times, and each outcome rests on the step before: the first
    // rents the number, the second finds it in use, and after the blacklisting the third is
    // refused for that reason instead.
    void channel2GivenNumberAndBlacklist() {
        const std::string given = auth("/yh_zdqh/") + "&xmmc=游戏甲&id=3001&phone=16500000004";
        QCOMPARE(valueOf(api(1500, given), "phone"), QStringLiteral("16500000004"));
        QCOMPARE(api(1500, given), QStringLiteral("0|号码已在使用中"));
        QCOMPARE(api(1500, auth("/yh_lh/") + "&id=3001&phone=16500000004"),
                 QStringLiteral("{\"code\":200,\"msg\":\"success\"}"));
        QCOMPARE(api(1500, given), QStringLiteral("0|该号码已被您拉黑"));
    }

    // ---- channel 3 ----
    void channel3Search() {
        const QString body = api(1600, auth("/yh_qh/liebiao_zsss/") + "&ss=");
        QVERIFY(body.contains("Success"));
        QStringList names;
        // The slash is unescaped just for comparing names; the check on the body further down
        // makes sure that the escape was really sent.
        for (const auto& e : elements(body)) names << valueOf(e, "name").replace("\\/", "/");
        QCOMPARE(names, (QStringList{"[50012]游戏专属甲", "[50013]资讯/阅读专属"}));
        QVERIFY(body.contains("资讯\\/阅读专属"));
        QCOMPARE(elements(api(1600, auth("/yh_qh/liebiao_zsss/") + "&ss=阅读")).size(), 1);
    }
    void exclusiveOffersInTheClientsShape() {
        const QString body = api(1600, auth("/yh_qh/liebiao_zsjz/") + "&zsid=50012");
        // The replacement below works only if the body opens with exactly this text; here `data`
        // comes right after `code`, unlike in the channel-2 list.
        QVERIFY(body.startsWith("{\"code\":200,\"data\":[{"));
        QVERIFY(body.contains("Success"));
        // The client's cut: the opening replaced by ",", then pieces at "},{".
        const QStringList pieces = QString(body).replace("{\"code\":200,\"data\":[", ",").split("},{");
        QCOMPARE(pieces.size(), 6);
        QStringList yhj, zxky;
        for (const auto& e : pieces) {
            QVERIFY(valueOf(e, "uid").startsWith("50012-"));
            QCOMPARE(valueOf(e, "mc"), QStringLiteral("[50012]游戏专属甲"));
            yhj << valueOf(e, "yhj");
            zxky << valueOf(e, "zxky");
        }
        // Prices are compared as text, so the number of decimals counts: "2.00" and "10.6667"
        // stand side by side, and the order of the offers is fixed as well.
        QCOMPARE(yhj, (QStringList{"2.00", "1.00", "12.00", "1.50", "10.6667", "2.00"}));
        for (const auto& z : zxky) QVERIFY(z.startsWith("在线:"));
        QVERIFY(zxky[3].contains("可用:0"));
        QCOMPARE(valueOf(pieces[0], "hd"), QStringLiteral("165\\/170\\/171"));
        // An unknown project gives an answer without "Success", whereas leaving out `zsid` is a
        // parameter error.
        QVERIFY(!api(1600, auth("/yh_qh/liebiao_zsjz/") + "&zsid=99999").contains("Success"));
        QCOMPARE(api(1600, auth("/yh_qh/liebiao_zsjz/")), QStringLiteral("0|参数错误"));
    }
    void channel3RentUsesTheBareIdAfterwards() {
        const QString a = api(
            1600,
            auth("/yh_zsqh/") +
                "&yhj=3.000&xmmc=[50012]游戏专属甲&id=50012-A7K2P9&operator=&region=&card=&loop=1&filer=");
        QVERIFY2(a.contains("成功"), qPrintable(a));
        // 13800000001 and 13300000002 stand earlier in the pool but are passed over, since they
        // lie outside the offer.
        QCOMPARE(valueOf(a, "phone"), QStringLiteral("17000000003"));  // first number in the offer's segments
        QCOMPARE(valueOf(a, "id"), QStringLiteral("50012-A7K2P9"));
        QCOMPARE(p().user("demo01")->balanceCents, 10000 - 300);  // 2.00 × 1.5
        QVERIFY(p().deliverSmsNow("17000000003"));
        const QString sms = api(38123, auth("/yh_qm/") + "&id=50012&phone=17000000003");
        QVERIFY2(sms.startsWith("1|") && sms.contains("【游戏专属甲】"), qPrintable(sms));
        // The rental is still live at this point, as the release below succeeds, so the refusal
        // comes from the id alone: after renting, the part behind the dash must be dropped.
        QCOMPARE(api(38123, auth("/yh_qm/") + "&id=50012-A7K2P9&phone=17000000003"),
                 QStringLiteral("0|号码不存在或已释放"));
        QCOMPARE(api(1600, auth("/yh_zssf/") + "&id=50012&phone=17000000003"),
                 QStringLiteral("{\"code\":200,\"msg\":\"success\"}"));
        QVERIFY(p().rentals().empty());
    }
    void channel3Refusals_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        // An offer with no free numbers has its own wording. The last row, where the offer has
        // numbers but `filer` removes them, gets the general 暂无可用号码.
        QTest::newRow("offer with nothing available")
            << "&yhj=2.250&xmmc=x&id=50012-D6P2S8&operator=&region=&card=&loop=1&filer="
            << "0|该卡商暂无可用号码";
        QTest::newRow("unknown offer")
            << "&yhj=1&xmmc=x&id=50012-ZZZZZZ&operator=&region=&card=&loop=1&filer="
            << "0|专属项目不存在";
        QTest::newRow("no yhj") << "&xmmc=x&id=50012-A7K2P9&operator=&region=&card=&loop=1&filer="
                                << "0|参数错误";
        QTest::newRow("segments of the offer excluded")
            << "&yhj=3.000&xmmc=x&id=50012-A7K2P9&operator=&region=&card=&loop=1&filer=165|170"
            << "0|暂无可用号码";
    }
    void channel3Refusals() {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QCOMPARE(api(1600, auth("/yh_zsqh/") + query.toStdString()), expected);
        // Repeats the query with a wrong password to pin the order of the checks: missing
        // parameters are reported before the login is looked at, while an unknown or empty offer
        // is reported after it. Hence "no yhj" keeps its answer and the other rows turn into the
        // account error.
        QCOMPARE(api(1600, "/yh_zsqh/username=demo01&password=x" + query.toStdString()),
                 expected == "0|参数错误" ? expected : QStringLiteral("0|账号或密码错误"));
    }
    void channel3GivenNumberAndBlacklist() {
        const std::string base =
            auth("/yh_zszdqh/") + "&yhj=1.500&xmmc=[50012]游戏专属甲&id=50012-B3M8Q1&phone=";
        QCOMPARE(valueOf(api(1600, base + "13800000001"), "phone"), QStringLiteral("13800000001"));
        // The charge agrees with the yhj sent: 1.500 is 150 cents, just as 3.000 costs 300 in the
        // rental test above.
        QCOMPARE(p().user("demo01")->balanceCents, 10000 - 150);
        QCOMPARE(api(1600, auth("/yh_zszdqh/") + "&yhj=3.000&xmmc=x&id=50012-A7K2P9&phone=13300000002"),
                 QStringLiteral("0|号码不属于该卡商的号段"));
        QCOMPARE(api(1600, auth("/yh_zslh/") + "&id=50012&phone=13800000001"),
                 QStringLiteral("{\"code\":200,\"msg\":\"success\"}"));
        // The blacklisting was made with the bare id 50012, yet it also holds for a request that
        // names the full offer id.
        QCOMPARE(api(1600, base + "13800000001"), QStringLiteral("0|该号码已被您拉黑"));
        // This number was never rented in the test, and blacklisting it is refused.
        QVERIFY(!api(1600, auth("/yh_zslh/") + "&id=50012&phone=13300000002").contains("success"));
    }
    void smsArriveAfterTheConfiguredDelay() {
        c.stop();
        // Restarts with a delivery delay, and the pool is then set again for the restarted
        // platform. deliverSmsNow() is deliberately not called, so the message has to arrive by
        // itself.
        QVERIFY(c.start(200));
        p().setNumberPool({{"13800000001", 1, "北京", 2}});
        QVERIFY(api(1500, auth("/yh_zdqh/") + "&xmmc=a&id=3003&phone=13800000001").contains("成功"));
        // The macro evaluates its expression again on each try, so every try is a new fetch
        // request; it goes on until the answer starts with "1|" or 3000 ms have passed.
        QTRY_VERIFY_WITH_TIMEOUT(api(38123, auth("/yh_qm/") + "&id=3003&phone=13800000001").startsWith("1|"),
                                 3000);
    }
};

// Runs the tests under a QCoreApplication, which gives an event loop without needing a display.
// The moc include below belongs to it, because the Q_OBJECT class is defined in this .cpp and not
// in a header.
QTEST_GUILESS_MAIN(SimChannelsTest)
#include "sim_channels_test.moc"
