// The first-road endpoints of the simulated platform, each with a normal and a refused request, and the
// web files. Requests go over raw sockets; targets are written in UTF-8 here and sent as GBK bytes.
#include "raw_http.h"
#include "sim/platform.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

namespace {

// The rows of webFiles_data() repeat this address in their expected contents, so the two have to
// change together.
const std::string kAddress = "127.0.31.1";

// Turns UTF-8 bytes into a QString, so that sizes and positions below count characters and not
// bytes.
QString u(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

class SimEndpointsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<sim::Platform> p;

    // GET on a service port; target in UTF-8 (sent as GBK); body back in UTF-8.
    QString api(int servicePort, const std::string& targetUtf8) {
        // The whole target is converted. ASCII is the same in both encodings, so only Chinese text
        // changes its bytes.
        const auto r = rawhttp::get(kAddress, p->listenPort(servicePort), sim::utf8ToGbk(targetUtf8));
        if (!r.complete()) {
            // The marker has no bar and does not start with 0 or 1, so a test that expects an
            // answer such as "1|..." fails and can show the marker as the reason.
            return QStringLiteral("<incomplete>");
        }
        return u(sim::gbkToUtf8(r.body));
    }
    // Joins the parameters straight onto the path, which must end in a slash. Callers add further
    // ones with a leading "&".
    static std::string auth(const std::string& path, const std::string& user = "demo01",
                            const std::string& pw = "demo123") {
        return path + "username=" + user + "&password=" + pw;
    }
    // A platform with a small known pool and project for the number tests.
    void smallPool() {
        // The fields are number, operator, region and card kind, where kind 1 is what the filter
        // card=1 selects. The order matters: the platform hands out the first free number that
        // fits, so tests without a filter expect 13800000001.
        p->setNumberPool({
            {"13800000001", 1, "北京", 2},
            {"13300000002", 3, "上海", 2},
            {"17000000003", 1, "北京", 1},
            {"16500000004", 2, "广东", 1},
        });
    }

private Q_SLOTS:
    void init() {
        sim::Options o;
        o.address = kAddress;
        o.smsDelayMs = -1;  // SMS only on request, for determinism
        p = std::make_unique<sim::Platform>(o);
        QVERIFY(p->start());
    }
    void cleanup() { p.reset(); }

    void gbkBytesAreRealGbk() {
        // Both directions are compared with bytes written out by hand. A mere round trip would
        // also pass if the two conversions shared the same mistake.
        QCOMPARE(QByteArray::fromStdString(sim::utf8ToGbk("北京")), QByteArray("\xB1\xB1\xBE\xA9"));
        QCOMPARE(u(sim::gbkToUtf8("\xB1\xB1\xBE\xA9")), QStringLiteral("北京"));
    }

    // ---- /sign/ ----
    void signAnswers_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("fields");
        QTest::addColumn<QString>("expected");  // whole answer, or field 11 when fields == 11
        // A successful answer has 11 fields and names the kind of account in the last one, at
        // index 10.
        QTest::newRow("demo user") << "demo01"
                                   << "demo123" << 11 << "用户";
        QTest::newRow("merchant") << "shop01"
                                  << "shop123" << 11 << "商户";
        QTest::newRow("wrong password") << "demo01"
                                        << "nope12" << 2 << "0|账号或密码错误";
        // An unknown user gets the same text as a wrong password, so the answer does not tell
        // which of the two was wrong.
        QTest::newRow("unknown user") << "nobody"
                                      << "demo123" << 2 << "0|账号或密码错误";
    }
    void signAnswers() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, fields);
        QFETCH(QString, expected);
        const QString a = api(82, auth("/sign/", user.toStdString(), password.toStdString()));
        const QStringList f = a.split('|');
        // The number of fields is what separates success from refusal: "0|账号或密码错误" splits into 2,
        // a profile into 11.
        QCOMPARE(f.size(), fields);
        if (fields == 11) {
            QCOMPARE(f[10], expected);
        } else {
            QCOMPARE(a, expected);
        }
    }
    void signCarriesProfileFields() {
        const QStringList f = api(82, auth("/sign/")).split('|');
        QCOMPARE(f.size(), 11);
        QCOMPARE(f[0], QStringLiteral("100.00"));
        QCOMPARE(f[1], QStringLiteral("65.20"));
        QCOMPARE(f[4], QStringLiteral("我的小学名称？"));
        QCOMPARE(f[5], QStringLiteral("10001"));
        QCOMPARE(f[6], QStringLiteral("张三"));
        QCOMPARE(f[7], QStringLiteral("demo01@example.com"));
        // A plain bar in the announcement would add a twelfth field and shift those behind it. The
        // platform sends the full-width bar instead, so the answer keeps its 11 fields.
        p->setAnnouncement("新公告|含竖线");
        const QStringList g = api(82, auth("/sign/")).split('|');
        QCOMPARE(g.size(), 11);
        QCOMPARE(g[8], QStringLiteral("新公告｜含竖线"));
    }
    void signWithoutPasswordIsRefused() { QVERIFY(api(82, "/sign/username=demo01").split('|').size() < 11); }

    // ---- /liebiao_xm/ ----
    void catalogueWholeAndSearch_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("ids");
        // An empty keyword gives the whole catalogue, 12 receive projects followed by the 3 send
        // projects. The order is part of the check.
        QTest::newRow("whole") << ""
                               << QStringList{"1001", "1002", "1003", "1004", "1005", "1006", "1007", "1008",
                                              "1009", "1010", "1011", "1012", "1101", "1102", "1103"};
        QTest::newRow("name substring") << "物甲" << QStringList{"1001"};
        // The keyword is matched against the project id as well as the name.
        QTest::newRow("id") << "1003" << QStringList{"1003"};
        QTest::newRow("send projects") << "发送验证" << QStringList{"1101", "1102", "1103"};
        QTest::newRow("nothing") << "不存在的项目" << QStringList{};
    }
    void catalogueWholeAndSearch() {
        QFETCH(QString, keyword);
        QFETCH(QStringList, ids);
        const QString a = api(83, auth("/liebiao_xm/") + "&lx=1&ss=" + keyword.toStdString());
        // Project lines end in CRLF and the status line comes last without one, so it is the last
        // piece of the split. When nothing matches, the status line is the whole answer and lines
        // is empty afterwards.
        QStringList lines = a.split("\r\n");
        const QString status = lines.takeLast();
        QVERIFY2(status.startsWith("已收藏:"), qPrintable(status));
        QVERIFY(status.contains("已加入专属:"));
        QStringList got;
        for (const QString& l : lines) {
            const QStringList f = l.split("#c-");
            // The four fields are separated by "#c-" and begin with the id. A separator inside a
            // name would show up here as a fifth field.
            QCOMPARE(f.size(), 4);
            got << f[0];
        }
        QCOMPARE(got, ids);
    }
    void catalogueStatusLineNamesFavouritesAndExclusive() {
        const QString a = api(83, auth("/liebiao_xm/") + "&lx=1&ss=");
        const QString status = a.split("\r\n").last();
        const int fav = status.indexOf("已收藏:");
        const int ex = status.indexOf("已加入专属:");
        QVERIFY(fav >= 0 && ex > fav);
        // "已收藏:" is 4 characters long, so the favourites start at fav + 4 and run up to the next
        // label. In the same way "已加入专属:" has 6 characters, which gives the offset for exText.
        const QString favText = status.mid(fav + 4, ex - fav - 4);
        const QString exText = status.mid(ex + 6);
        for (const char* id : {"1001", "1002", "1003", "1005", "1008", "1101"}) {
            QVERIFY2(favText.contains(id), id);
        }
        // Project 1004 is in the catalogue but not a favourite, which shows that the status line
        // does not simply list all ids.
        QVERIFY(!favText.contains("1004"));
        QCOMPARE(exText, QStringLiteral("1005"));
        // Checks one record in full, with the send numbers inside the name field and the CRLF at
        // its end.
        QVERIFY(a.contains("1101#c-发送验证-云短信甲(发送号码:10690001#10690002)#c-1.00#c-2\r\n"));
    }
    void catalogueRefusals_data() {
        QTest::addColumn<QString>("target");
        // lx has to be present exactly as 1, and ss may occur only once. The last row shows that a
        // repeated parameter is refused and neither value is picked.
        QTest::newRow("bad password") << "/liebiao_xm/username=demo01&password=x&lx=1&ss=";
        QTest::newRow("lx missing") << "/liebiao_xm/username=demo01&password=demo123&ss=";
        QTest::newRow("lx 2") << "/liebiao_xm/username=demo01&password=demo123&lx=2&ss=";
        QTest::newRow("ss repeated") << "/liebiao_xm/username=demo01&password=demo123&lx=1&ss=&ss=a";
    }
    void catalogueRefusals() {
        QFETCH(QString, target);
        const QString a = api(83, target.toStdString());
        QVERIFY2(a.startsWith("0|"), qPrintable(a));
        // A refusal must not carry catalogue records, which a client could otherwise take for a
        // result.
        QVERIFY(!a.contains("#c-"));
    }

    // ---- favourites ----
    void favouritesFormatB() {
        const QString a = api(83, auth("/xiangmu_ysc/"));
        // Each record is closed by "#c+", the last one too, so the split leaves an empty piece at
        // the end. It is checked and removed before the records are counted.
        QStringList recs = a.split("#c+");
        QCOMPARE(recs.takeLast(), QString());
        QCOMPARE(recs.size(), 6);
        QCOMPARE(recs[0], QStringLiteral("1001#c-购物甲#c-0.50"));
        // A project that is exclusive to the user has a fourth field; the others stop after the
        // price.
        QCOMPARE(recs[3], QStringLiteral("1005#c-外卖甲#c-0.45#c-专属项目"));
        // Send favourites: the send projects of the favourites, then the send-only ones.
        const QString s = api(83, auth("/xiangmu_ysc/") + "&l=1");
        QCOMPARE(s, QStringLiteral("1101#c-发送验证-云短信甲(发送号码:10690001#10690002)#c-1.00#c+"
                                   "1102#c-发送验证-云短信乙(发送号码:10690003)#c-1.00#c+"));
        QVERIFY(api(83, "/xiangmu_ysc/username=demo01&password=bad").startsWith("0|"));
    }
    void addFavouriteStoresFormatC() {
        // The client's transport escapes a space as %20; the platform reads it back as a space.
        const QString add = api(83, auth("/xiangmu_shouchan/") + "&id=1004#c-视频甲%20短视频#c-0.60");
        QVERIFY2(add.contains("成功"), qPrintable(add));
        // A new favourite goes to the end of the list, so back() finds it.
        QCOMPARE(p->favourites("demo01").back(), std::string("1004#c-视频甲 短视频#c-0.60"));
        QVERIFY(api(83, auth("/xiangmu_ysc/")).endsWith("1004#c-视频甲 短视频#c-0.60#c+"));
        QVERIFY(api(83, "/liebiao_xm/username=demo01&password=demo123&lx=1&ss=")
                    .split("\r\n")
                    .last()
                    .contains("1004"));
        // Again: still one record.
        QVERIFY(api(83, auth("/xiangmu_shouchan/") + "&id=1004#c-视频甲#c-0.60").contains("成功"));
        QCOMPARE(api(83, auth("/xiangmu_ysc/")).count("1004#c-"), 1);
    }
    void onlyTransportEscapesAreUndone() {
        // Of the four escapes, %20 and %7f are turned back into a space and the byte 7F, while %E4
        // and %25 stay as text. Undoing them all would change names that really contain a percent
        // sign.
        QVERIFY(
            api(83, auth("/xiangmu_shouchan/") + "&id=1006#c-购物丙%E4%20x%7f%25#c-0.35").contains("成功"));
        QCOMPARE(p->favourites("demo01").back(), std::string("1006#c-购物丙%E4 x\x7f%25#c-0.35"));
        // The log keeps the target as it was sent, before any escape is undone.
        QVERIFY(p->requests().back().target.find("%E4%20x%7f%25") != std::string::npos);
    }
    void addFavouriteRefusals_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("unknown id") << "/xiangmu_shouchan/username=demo01&password=demo123&id=999#c-x#c-1";
        QTest::newRow("not a number") << "/xiangmu_shouchan/username=demo01&password=demo123&id=abc#c-x#c-1";
        QTest::newRow("no id") << "/xiangmu_shouchan/username=demo01&password=demo123";
        QTest::newRow("bad password") << "/xiangmu_shouchan/username=demo01&password=zz&id=1004#c-x#c-1";
    }
    void addFavouriteRefusals() {
        QFETCH(QString, target);
        const QString a = api(83, target.toStdString());
        QVERIFY2(!a.contains("成功"), qPrintable(a));
        // The count is checked as well as the answer: a refused request must not leave a record
        // behind the six demo favourites.
        QCOMPARE(p->favourites("demo01").size(), size_t(6));
    }
    void removeFavourite() {
        QVERIFY(api(83, auth("/xiangmu_qxsc/") + "&id=1002").contains("成功"));
        QCOMPARE(p->favourites("demo01").size(), size_t(5));
        QVERIFY(!api(83, auth("/xiangmu_ysc/")).contains("1002#c-"));
        // Removing is not repeatable: once the record is gone, the same request is answered with
        // an error.
        const QString again = api(83, auth("/xiangmu_qxsc/") + "&id=1002");
        QVERIFY2(!again.contains("成功"), qPrintable(again));
    }

    // ---- /yh_qh/ ----
    void rentFilters_data() {
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QString>("number");  // expected number, or the expected failure answer
        // An empty filter value means no restriction, so the first number of the pool is handed
        // out.
        QTest::newRow("no filter") << "&operator=&region=&card=&loop=1&filer="
                                   << "13800000001";
        QTest::newRow("operator 3") << "&operator=3&region=&card=&loop=1&filer="
                                    << "13300000002";
        QTest::newRow("operator 2") << "&operator=2&region=&card=&loop=1&filer="
                                    << "16500000004";
        QTest::newRow("region 上海") << "&operator=&region=上海&card=&loop=1&filer="
                                     << "13300000002";
        QTest::newRow("card virtual") << "&operator=&region=&card=1&loop=1&filer="
                                      << "17000000003";
        // filer lists leading digits to avoid, each closed by a bar. Without 138, 133 and 170 only
        // the 165 number is left.
        QTest::newRow("segments excluded") << "&operator=&region=&card=&loop=1&filer=138|133|170|"
                                           << "16500000004";
        // Leaving filer out is allowed and excludes nothing. The first number also has operator 1
        // and region 北京, but its card kind is 2, so the third one is given.
        QTest::newRow("no filer (send form)") << "&operator=1&region=北京&card=1&loop=2"
                                              << "17000000003";
        // The only number of operator 3 is in 上海, so the filters fit separately but not together.
        // They are combined, and the answer says that no number is available.
        QTest::newRow("nothing fits") << "&operator=3&region=北京&card=&loop=1&filer="
                                      << "0|暂无可用号码";
        // An operator outside the known values is a parameter error, not a search without result.
        // A missing loop is treated the same way in the next row.
        QTest::newRow("bad operator") << "&operator=9&region=&card=&loop=1&filer="
                                      << "0|参数错误";
        QTest::newRow("missing loop") << "&operator=&region=&card=&filer="
                                      << "0|参数错误";
    }
    void rentFilters() {
        QFETCH(QString, filters);
        QFETCH(QString, number);
        smallPool();
        const QString a = api(81, auth("/yh_qh/") + "&id=1001" + filters.toStdString());
        if (number.startsWith("0|")) {
            QCOMPARE(a, number);
            // A failed request must not leave a rental behind.
            QVERIFY(p->rentals().empty());
            return;
        }
        const QStringList f = a.split('|');
        QVERIFY2(f.size() >= 4, qPrintable(a));
        QCOMPARE(f[0], QStringLiteral("1"));
        QCOMPARE(f[1], number);
        QVERIFY(a.contains("通道1"));
        QCOMPARE(f[3], QStringLiteral("0.50"));
        QCOMPARE(p->rentals().size(), size_t(1));
        // The price is taken when the number is rented, not when an SMS arrives: 10000 - 50 = 9950
        // cents for a project that costs 0.50.
        QCOMPARE(p->user("demo01")->balanceCents, 10000 - 50);
    }
    void rentRefusals_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bad password")
            << "/yh_qh/username=demo01&password=x&id=1001&operator=&region=&card=&loop=1&filer="
            << "0|账号或密码错误";
        QTest::newRow("unknown project")
            << "/yh_qh/username=demo01&password=demo123&id=4242&operator=&region=&card=&loop=1&filer="
            << "0|项目不存在";
        QTest::newRow("no id") << "/yh_qh/username=demo01&password=demo123&operator=&region=&card=&loop=1"
                               << "0|参数错误";
    }
    void rentRefusals() {
        QFETCH(QString, target);
        QFETCH(QString, expected);
        QCOMPARE(api(81, target.toStdString()), expected);
    }
    void rentWithoutMoneyOrNumbers() {
        smallPool();
        // 10 cents are less than the 50 that project 1001 costs, so the refusal is about money
        // although four numbers are free.
        p->setBalance("demo01", 10);
        QCOMPARE(api(81, auth("/yh_qh/") + "&id=1001&operator=&region=&card=&loop=1&filer="),
                 QStringLiteral("0|余额不足，请充值"));
        p->setBalance("demo01", 10000);
        // Takes all four numbers of the pool for 200 cents in total. Money is therefore not the
        // reason for the next refusal, which has a different text from the one for filters that
        // fit nothing.
        for (int i = 0; i < 4; ++i) {
            QVERIFY(
                api(81, auth("/yh_qh/") + "&id=1001&operator=&region=&card=&loop=2&filer=").startsWith("1|"));
        }
        QCOMPARE(api(81, auth("/yh_qh/") + "&id=1001&operator=&region=&card=&loop=2&filer="),
                 QStringLiteral("0|暂无卡商有可用卡"));
    }
    void loopOneSkipsUsedNumbers() {
        // With one number in the pool, the answer depends only on whether that number may be given
        // again.
        p->setNumberPool({{"13800000001", 1, "北京", 2}});
        const std::string take = auth("/yh_qh/") + "&id=1001&operator=&region=&card=&loop=";
        QVERIFY(api(81, take + "1&filer=").startsWith("1|13800000001|"));
        // The number has to be released first, because while it is held it would not be handed out
        // with either value of loop. After that, loop=1 still skips it for having been used, and
        // loop=2 accepts it.
        QVERIFY(api(107, auth("/yh_sf/") + "&id=1001&phone=13800000001").contains("成功"));
        QCOMPARE(api(81, take + "1&filer="), QStringLiteral("0|暂无可用号码"));
        QVERIFY(api(81, take + "2&filer=").startsWith("1|13800000001|"));
    }
    void rentGivenNumber() {
        smallPool();
        // With phone the client asks for one certain number, and the filter parameters and loop
        // can be left out.
        const QString a = api(81, auth("/yh_qh/") + "&id=1002&phone=13300000002");
        QVERIFY2(a.startsWith("1|13300000002|"), qPrintable(a));
        QVERIFY(a.contains("通道1"));
        // Held: by the same user, or by another user.
        QCOMPARE(api(81, auth("/yh_qh/") + "&id=1002&phone=13300000002"), QStringLiteral("0|号码已在使用中"));
        QCOMPARE(api(81, auth("/yh_qh/", "shop01", "shop123") + "&id=1001&phone=13300000002"),
                 QStringLiteral("0|号码已在使用中"));
        QCOMPARE(api(81, auth("/yh_qh/") + "&id=1002&phone=19999999999"), QStringLiteral("0|号码不存在"));
        // Released: the given number can be taken again (the re-use road).
        QVERIFY(api(107, auth("/yh_sf/") + "&id=1002&phone=13300000002").contains("成功"));
        QVERIFY(api(81, auth("/yh_qh/") + "&id=1002&phone=13300000002").startsWith("1|13300000002|"));
    }

    // ---- /yh_qm/ ----
    void fetchBeforeAndAfterSms() {
        smallPool();
        // Sets an old time so that the two answers can be told apart: it must show while waiting
        // and be gone once an SMS has come.
        p->setLastCodeTime("13800000001", "2020年1月2日3时4分5秒");
        QVERIFY(api(81, auth("/yh_qh/") + "&id=1001&operator=&region=&card=&loop=1&filer=")
                    .startsWith("1|13800000001|"));
        const std::string fetch = auth("/yh_qm/") + "&id=1001&phone=13800000001";
        const QString before = api(38123, fetch);
        QVERIFY2(before.contains("[手机号码最后回码时间：2020年1月2日3时4分5秒]"), qPrintable(before));
        // Only a leading "1|" means that an SMS is there. The waiting answer carries the time
        // marker but must not look like success.
        QVERIFY(!before.startsWith("1|"));
        QVERIFY(p->deliverSmsNow("13800000001"));
        const QString after = api(38123, fetch);
        const QStringList f = after.split('|');
        QVERIFY2(f.size() >= 3, qPrintable(after));
        QCOMPARE(f[0], QStringLiteral("1"));
        QVERIFY(f[2].startsWith("【购物甲】您的验证码为"));
        QVERIFY(f[2].endsWith("，请在5分钟内使用"));
        // Cuts out the six characters behind the fixed beginning of the text.
        const QString code = f[2].mid(QStringLiteral("【购物甲】您的验证码为").size(), 6);
        // The code may start with zeros: "000123" converts to 123, which the first check accepts.
        // The regular expression makes sure that all six characters are digits.
        QVERIFY2(code.size() == 6 && code.toInt() >= 0 && code.count(QRegularExpression("[0-9]")) == 6,
                 qPrintable(code));
        // Comparing the whole length with a sample text rules out a longer code or extra
        // characters between the code and the ending.
        QCOMPARE(f[2].size(), QStringLiteral("【购物甲】您的验证码为123456，请在5分钟内使用").size());
        // The marker now names the time the SMS came.
        const int m = after.indexOf("手机号码最后回码时间：");
        QVERIFY(m >= 0);
        QVERIFY(after.indexOf(']', m) > m);
        QVERIFY(!after.contains("2020年1月2日3时4分5秒]"));
    }
    void fetchSmsArrivesAfterDelay() {
        smallPool();
        // Has to be set before the number is rented for this SMS to use it. 300 ms leaves time for
        // the first fetch below to find nothing yet.
        p->setSmsDelayMs(300);
        QVERIFY(api(81, auth("/yh_qh/") + "&id=1003&operator=&region=&card=&loop=1&filer=")
                    .startsWith("1|13800000001|"));
        const std::string fetch = auth("/yh_qm/") + "&id=1003&phone=13800000001";
        QVERIFY(api(38123, fetch).startsWith("0|"));
        // Polls, since the SMS arrives by itself. The fetch after it returns the text once more,
        // so reading an SMS does not use it up.
        QTRY_VERIFY_WITH_TIMEOUT(api(38123, fetch).startsWith("1|"), 3000);
        QVERIFY(api(38123, fetch).contains("【聊天甲】您的验证码为"));
    }
    void fetchCustomSmsText() {
        smallPool();
        QVERIFY(api(81, auth("/yh_qh/") + "&id=1001&phone=17000000003").startsWith("1|"));
        QVERIFY(p->deliverSmsNow("17000000003", std::string("您的验证码为654321")));
        // value(2) gives an empty string when there are fewer fields, so a wrong answer fails the
        // comparison without an out-of-range access.
        QCOMPARE(api(38123, auth("/yh_qm/") + "&id=1001&phone=17000000003").split('|').value(2),
                 QStringLiteral("您的验证码为654321"));
        // The number is in the pool but nobody rents it, so there is nothing to deliver to and the
        // call returns false.
        QVERIFY(!p->deliverSmsNow("13800000001"));
    }
    void fetchRefusals_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("not rented") << "/yh_qm/username=demo01&password=demo123&id=1001&phone=13800000001";
        QTest::newRow("bad password") << "/yh_qm/username=demo01&password=x&id=1001&phone=13800000001";
        QTest::newRow("no phone") << "/yh_qm/username=demo01&password=demo123&id=1001";
    }
    void fetchRefusals() {
        QFETCH(QString, target);
        // The pool contains the requested number, so the first row is refused for the missing
        // rental and not for an unknown number.
        smallPool();
        const QString a = api(38123, target.toStdString());
        QVERIFY2(a.startsWith("0|"), qPrintable(a));
        QVERIFY(!a.contains("手机号码最后回码时间"));
    }

    // ---- /yh_sf/, /yh_lh/ ----
    void releaseAndBlacklist() {
        smallPool();
        const std::string take = auth("/yh_qh/") + "&id=1001&operator=&region=&card=&loop=2&filer=";
        // The first number is held after this, so the same request gives the second one next.
        QVERIFY(api(81, take).startsWith("1|13800000001|"));
        QVERIFY(api(81, take).startsWith("1|13300000002|"));
        // Release: success once, then an error text.
        QVERIFY(api(107, auth("/yh_sf/") + "&id=1001&phone=13800000001").contains("成功"));
        const QString again = api(107, auth("/yh_sf/") + "&id=1001&phone=13800000001");
        QVERIFY2(!again.contains("成功") && again.startsWith("0|"), qPrintable(again));
        // Wrong project id or another user: refused.
        QVERIFY(!api(107, auth("/yh_sf/") + "&id=1002&phone=13300000002").contains("成功"));
        QVERIFY(
            !api(107, auth("/yh_sf/", "shop01", "shop123") + "&id=1001&phone=13300000002").contains("成功"));
        // Blacklist: releases and keeps the number from this user for this project.
        QVERIFY(api(107, auth("/yh_lh/") + "&id=1001&phone=13300000002").contains("成功"));
        // The first number was released and the second was freed by the blacklist request, so no
        // rental is left.
        QVERIFY(p->rentals().empty());
        QCOMPARE(p->blacklist("demo01", 1001), (std::set<std::string>{"13300000002"}));
        // The blacklist also holds when the number is asked for by name, not only when the
        // platform chooses.
        QVERIFY(!api(81, auth("/yh_qh/") + "&id=1001&phone=13300000002").startsWith("1|"));
        // Three numbers are left, one for each round. If the blacklist were ignored, the second
        // round would hand out 13300000002, the next in pool order.
        for (int i = 0; i < 3; ++i) {
            const QString a = api(81, take);
            QVERIFY2(!a.contains("13300000002"), qPrintable(a));
        }
        // Another project may still get it.
        QVERIFY(api(81, auth("/yh_qh/") + "&id=1002&phone=13300000002").startsWith("1|"));
        // Blacklisting a number never rented: refused.
        QVERIFY(!api(107, auth("/yh_lh/") + "&id=1001&phone=19999999999").contains("成功"));
        QVERIFY(!api(107, "/yh_lh/username=demo01&password=x&id=1001&phone=13800000001").contains("成功"));
    }

    // ---- /yh_gx/ ----
    void balances() {
        QCOMPARE(api(85, auth("/yh_gx/")), QStringLiteral("100.00|65.20"));
        smallPool();
        QVERIFY(api(81, auth("/yh_qh/") + "&id=1003&operator=&region=&card=&loop=1&filer=").startsWith("1|"));
        // Project 1003 costs 1.50, so 100.00 becomes 98.50 while the second amount stays the same.
        QCOMPARE(api(85, auth("/yh_gx/")), QStringLiteral("98.50|65.20"));
        const QString bad = api(85, "/yh_gx/username=demo01&password=zzzzzz");
        // Here a refusal has no bar at all, unlike the "0|" answers elsewhere. With a bar, a
        // client could read it as two amounts.
        QVERIFY(!bad.contains('|'));
        QVERIFY(!bad.isEmpty());
    }

    // ---- bad input ----
    void badTargetsGetShortErrors_data() {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("target");
        QTest::newRow("unknown path") << 82 << "/nothing/here";
        QTest::newRow("root") << 81 << "/";
        // The same target is valid on port 81; a path is known only on the ports that serve it.
        QTest::newRow("path of another port") << 82 << "/yh_qh/username=demo01&password=demo123&id=1001";
        QTest::newRow("known, parameter missing")
            << 1500 << "/yh_qh/liebiao_ss/username=demo01&password=demo123";
        QTest::newRow("broken escapes") << 82 << "/sign/username=%zz&password=%";
        QTest::newRow("no equals") << 82 << "/sign/username&password";
        QTest::newRow("ampersands") << 81 << "/yh_qh/&&&&";
        // A repeated username is refused even though both values are the same.
        QTest::newRow("repeated username") << 82 << "/sign/username=demo01&password=demo123&username=demo01";
        QTest::newRow("invalid gbk") << 82 << "/sign/username=\xFF\xFE&password=\x81";
    }
    void badTargetsGetShortErrors() {
        QFETCH(int, port);
        QFETCH(QString, target);
        const auto r = rawhttp::get(kAddress, p->listenPort(port), target.toLatin1().toStdString());
        QVERIFY(r.complete());
        // Errors of the service come with HTTP status 200. A client can recognise them only by the
        // leading "0|" of the body.
        QCOMPARE(r.status, 200);
        const QString a = u(sim::gbkToUtf8(r.body));
        QVERIFY2(a.startsWith("0|"), qPrintable(a));
        QVERIFY(a.size() < 40);
    }
    void unparsableRequestDoesNotHurt() {
        const int port = p->listenPort(82);
        // The space inside the target breaks the request line. Closing the connection and
        // answering 400 are both accepted, here and for the bytes below.
        const auto r = rawhttp::exchange(kAddress, port, "GET /sign/a b HTTP/1.1\r\nHost: x\r\n\r\n");
        QVERIFY(!r.complete() || r.status == 400);
        const auto g = rawhttp::exchange(kAddress, port, "\x01\x02garbage\r\n\r\n");
        QVERIFY(!g.complete() || g.status == 400);
        // The point of the test: after both broken requests the same port still serves a normal
        // sign-in.
        QVERIFY(api(82, auth("/sign/")).split('|').size() == 11);
    }

    // ---- web files ----
    void webFiles_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("expected");  // exact bytes, or a required substring (prefix "~")
        QTest::newRow("server list") << "/1/1.txt" << QByteArray("127.0.31.1:{web port}");
        QTest::newRow("api host") << "/1/ip.txt" << QByteArray("127.0.31.1");
        QTest::newRow("contact") << "/1/qq.txt" << QByteArray("123456789");
        QTest::newRow("version") << "/1/yhdbb.txt" << QByteArray("bh:1.8");
        QTest::newRow("notice") << "/1/denglugonggao.txt" << QByteArray("~%E6%AC%A2%E8%BF%8E");
        QTest::newRow("banners") << "/1/yonghuduanhengfuguanggao.txt" << QByteArray("~|");
        QTest::newRow("download page") << "/1/gengxindizhi.html" << QByteArray("~<h1>");
        QTest::newRow("card shops") << "/1/goukadizhi_xinban.txt" << QByteArray("~http://");
        QTest::newRow("invite base") << "/1/yaoqinglianjie.txt" << QByteArray("~zc/?uid=");
        QTest::newRow("help") << "/1/yhsm" << QByteArray("~<h1>");
        QTest::newRow("index") << "/index.html" << QByteArray("~<h1>");
    }
    void webFiles() {
        QFETCH(QString, path);
        QFETCH(QByteArray, expected);
        const auto r = rawhttp::get(kAddress, p->listenPort(sim::kWebService), path.toStdString());
        QVERIFY(r.complete());
        QCOMPARE(r.status, 200);
        const QByteArray body = QByteArray::fromStdString(r.body);
        expected.replace("{web port}", QByteArray::number(p->listenPort(sim::kWebService)));
        if (expected.startsWith('~')) {
            QVERIFY2(body.contains(expected.mid(1)), body.constData());
        } else {
            QCOMPARE(body, expected);
        }
    }
    void webFilesSettableAndRemovable() {
        const int port = p->listenPort(sim::kWebService);
        p->setWebFile("/1/yhdbb.txt", "bh:1.7 bh:1.9");
        QCOMPARE(QByteArray::fromStdString(rawhttp::get(kAddress, port, "/1/yhdbb.txt").body),
                 QByteArray("bh:1.7 bh:1.9"));
        p->setWebFile("/1/ip.txt", "");
        const auto empty = rawhttp::get(kAddress, port, "/1/ip.txt");
        QCOMPARE(empty.status, 200);
        QVERIFY(empty.complete() && empty.body.empty());
        p->removeWebFile("/1/qq.txt");
        const auto gone = rawhttp::get(kAddress, port, "/1/qq.txt");
        QCOMPARE(gone.status, 404);
        QVERIFY(gone.complete() && gone.body.empty());
        QCOMPARE(rawhttp::get(kAddress, port, "/no/such/file").status, 404);
    }
    void loginNoticeDecodesToUtf8() {
        const std::string n = *p->webFile("/1/denglugonggao.txt");
        std::string bytes;
        for (size_t i = 0; i + 3 <= n.size(); i += 3) {
            QCOMPARE(n[i], '%');
            bytes += char(std::stoi(n.substr(i + 1, 2), nullptr, 16));
        }
        QVERIFY(QString::fromUtf8(QByteArray::fromStdString(bytes)).contains("demo01"));
    }
};

// Runs the tests with a console application object, so no display is needed.
QTEST_GUILESS_MAIN(SimEndpointsTest)
#include "sim_endpoints_test.moc"
