#include <QtTest>

#include "receive/channel23_wire.h"
#include "receive/rent_wire.h"

using namespace receive;

Q_DECLARE_METATYPE(receive::Channel23)
Q_DECLARE_METATYPE(receive::ReuseOutcome)

namespace {
kernel::PlatformAccess access() {
    kernel::PlatformAccess a;
    a.services[net::Service::Address1500] = QStringLiteral("h:1500");
    a.services[net::Service::Address1600] = QStringLiteral("h:1600");
    a.services[net::Service::Address38123] = QStringLiteral("h:38123");
    a.userName = QStringLiteral("u");
    a.password = QStringLiteral("p");
    return a;
}
QString describe(const RentTarget& t) {
    return t.ok ? QStringList{t.price, t.name, t.id}.join(QLatin1Char('|')) : QStringLiteral("none");
}
const QString kOffer =
    QStringLiteral("12345-AbC9-[60001]抖音-价格：15.000-在线:5 可用:3-------号段：165/170");
}  // namespace

class Channel23RulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filters_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("segments");
        QTest::addColumn<QString>("sent");  // operator|region|card|filer
        QTest::newRow("不限制 everywhere sends empty values") << "不限制"
                                                              << "不限制"
                                                              << "不限制" << QStringList{} << "|||";
        QTest::newRow("texts are sent as they stand")
            << "中国移动"
            << "北京"
            << "虚拟" << QStringList{"165"} << "中国移动|北京|虚拟|165";
        QTest::newRow("segments joined without a trailing bar")
            << "中国广电"
            << "不限制"
            << "实卡" << QStringList{"165", "170"} << "中国广电||实卡|165|170";
    }
    void filters() {
        QFETCH(QString, op);
        QFETCH(QString, region);
        QFETCH(QString, card);
        QFETCH(QStringList, segments);
        QFETCH(QString, sent);
        const Channel23Filters f = channel23Filters({op, region, card, segments});
        QCOMPARE(QStringList({f.operatorValue, f.region, f.card, f.segments}).join(QLatin1Char('|')), sent);
    }

    void channel2Target_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("target");
        QTest::newRow("name and id") << QStringLiteral("[50001]抖音/快手 - {价格}：1.20")
                                     << QStringLiteral("|抖音/快手|50001");
        QTest::newRow("id 2 is above 1") << QStringLiteral("[2]甲 - {价格}：1") << QStringLiteral("|甲|2");
        QTest::newRow("id 1 rents nothing") << QStringLiteral("[1]甲 - {价格}：1") << QStringLiteral("none");
        QTest::newRow("id abc rents nothing")
            << QStringLiteral("[abc]甲 - {价格}：1") << QStringLiteral("none");
        QTest::newRow("no name") << QStringLiteral("[50001] - {价格}：1") << QStringLiteral("none");
        QTest::newRow("no price lead") << QStringLiteral("[50001]甲") << QStringLiteral("none");
        QTest::newRow("empty") << QString() << QStringLiteral("none");
    }
    void channel2Target() {
        QFETCH(QString, item);
        QFETCH(QString, target);
        QCOMPARE(describe(receive::channel2Target(item)), target);
    }

    void channel3Target_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("target");
        QTest::newRow("uid, bracketed name, price")
            << kOffer << QStringLiteral("15.000|[60001]抖音|12345-AbC9");
        QTest::newRow("no -[") << QStringLiteral("12345-AbC9-抖音-价格：15.000-在线:5")
                               << QStringLiteral("none");
        QTest::newRow("two -[") << QStringLiteral("12345-AbC9-[60001]抖-[音-价格：15.000-在线:5")
                                << QStringLiteral("none");
        QTest::newRow("no price") << QStringLiteral("12345-AbC9-[60001]抖音-价格：-在线:5")
                                  << QStringLiteral("none");
        QTest::newRow("zxky without 在线: gives no price")
            << QStringLiteral("12345-AbC9-[60001]抖音-价格：15.000-离线-------号段：")
            << QStringLiteral("none");
        QTest::newRow("no uid") << QStringLiteral("-[60001]抖音-价格：15.000-在线:5")
                                << QStringLiteral("none");
        QTest::newRow("the loading item")
            << QStringLiteral("正在加载专属项目...[提示:…]") << QStringLiteral("none");
    }
    void channel3Target() {
        QFETCH(QString, item);
        QFETCH(QString, target);
        QCOMPARE(describe(receive::channel3Target(item)), target);
    }

    void specifiedNumber_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("problem");
        QTest::newRow("11 digits") << "13800000001" << QString();
        QTest::newRow("empty") << QString() << kSpecifiedNumberEmpty;
        QTest::newRow("10 digits") << "1380000000" << kSpecifiedNumberMalformed;
        QTest::newRow("trailing space, 12 bytes") << "13800000001 " << kSpecifiedNumberMalformed;
        QTest::newRow("Chinese counts two bytes")
            << QStringLiteral("1380000000号") << kSpecifiedNumberMalformed;
    }
    void specifiedNumber() {
        QFETCH(QString, number);
        QFETCH(QString, problem);
        QCOMPARE(specifiedNumberProblem(number), problem);
    }

    void rentReply_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("number");
        QTest::addColumn<ReuseOutcome>("reuse");
        QTest::newRow("成功 with phone") << QStringLiteral("{\"msg\":\"取号成功\",\"phone\":\"16500000001\"}")
                                         << true << "16500000001" << ReuseOutcome::Renewed;
        QTest::newRow("成功 without phone")
            << QStringLiteral("{\"msg\":\"取号成功\"}") << true << QString() << ReuseOutcome::Unchanged;
        QTest::newRow("phone without 成功")
            << QStringLiteral("{\"msg\":\"余额不足\",\"phone\":\"16500000001\"}") << false << "16500000001"
            << ReuseOutcome::Failed;
        QTest::newRow("empty reply") << QString() << false << QString() << ReuseOutcome::Failed;
    }
    void rentReply() {
        QFETCH(QString, reply);
        QFETCH(bool, success);
        QFETCH(QString, number);
        QFETCH(ReuseOutcome, reuse);
        const Channel23RentReply r = readChannel23RentReply(reply);
        QCOMPARE(r.success, success);
        QCOMPARE(r.number, number);
        QCOMPARE(reuseOutcome(reply), reuse);
    }

    void rowRules_data() {
        QTest::addColumn<Channel23>("channel");
        QTest::addColumn<QString>("column7");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("polled");
        QTest::addColumn<QString>("requestId");
        const auto two = Channel23::Two;
        const auto three = Channel23::Three;
        QTest::newRow("2: id 50001") << two << "50001"
                                     << "" << true << "50001";
        QTest::newRow("2: id 999") << two << "999"
                                   << "" << false << "999";
        QTest::newRow("2: id abc") << two << "abc"
                                   << "" << false << "abc";
        QTest::newRow("3: uid with price") << three << "12345-AbC9"
                                           << "15.000" << true << "12345";
        QTest::newRow("3: uid without price") << three << "12345-AbC9"
                                              << "" << false << "12345";
        QTest::newRow("3: uid without -") << three << "12345"
                                          << "15.000" << false << "";
        QTest::newRow("3: uid with two -") << three << "12345-A-B"
                                           << "15.000" << false << "";
        QTest::newRow("3: bare id below 1000") << three << "999-AbC9"
                                               << "15.000" << false << "999";
    }
    void rowRules() {
        QFETCH(Channel23, channel);
        QFETCH(QString, column7);
        QFETCH(QString, price);
        QFETCH(bool, polled);
        QFETCH(QString, requestId);
        QCOMPARE(isPolledRow(channel, column7, price), polled);
        // What fetch, release and blacklist send for the row: its rental's project id.
        Rental row;
        row.channel = channelNumber(channel);
        row.projectRef = column7;
        QCOMPARE(row.projectId(), requestId);
    }

    void reuseKeepsTheWholeUid() {
        QCOMPARE(describe(reuseTarget(Channel23::Three, "12345-AbC9", "[60001]抖音", "15.000")),
                 QStringLiteral("15.000|[60001]抖音|12345-AbC9"));
        QCOMPARE(describe(reuseTarget(Channel23::Two, "50001", "抖音", "ignored")),
                 QStringLiteral("|抖音|50001"));
    }

    void rentCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("spaces around") << " 5 " << 5;
        QTest::newRow("the most") << "100" << 100;
        QTest::newRow("above the most") << "101" << 100;
        QTest::newRow("far above, beyond int") << "99999999999999" << 100;
        QTest::newRow("leading zeros") << "0007" << 7;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-3" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "3a" << 0;
        QTest::newRow("full-width digit") << "５" << 0;
    }
    void rentCount() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(rentCountOf(text), count);
    }

    // A rented number carries what renting it again needs: channel 3 the uid, listed name and price.
    void newRentalKeepsTheTarget() {
        const RentTarget t = receive::channel3Target(kOffer);
        const QDateTime at = QDateTime::currentDateTime();
        const Rental r = newChannel23Rental(Channel23::Three, t, QStringLiteral("16500000001"), at);
        QCOMPARE(r.channel, 3);
        QCOMPARE(r.projectRef, QStringLiteral("12345-AbC9"));
        QCOMPARE(r.projectId(), QStringLiteral("12345"));
        QCOMPARE(r.projectName, QStringLiteral("[60001]抖音"));
        QCOMPARE(r.price, QStringLiteral("15.000"));
        QCOMPARE(r.rentedAt, at);
        QCOMPARE(r.statusText(), QStringLiteral("读取中"));
        const Rental two = newChannel23Rental(
            Channel23::Two, receive::channel2Target(QStringLiteral("[3001]游戏甲 - {价格}：0.60")),
            QStringLiteral("13800000001"), at);
        QCOMPARE(two.channel, 2);
        QCOMPARE(two.projectId(), QStringLiteral("3001"));
        QVERIFY(two.price.isEmpty());
    }

    void logLineAlwaysAppendsOneLine() {
        QCOMPARE(channel23SmsLogLine("16500000001", QStringLiteral("验证码123456")),
                 QStringLiteral("已取回短信[16500000001]验证码123456\r\n"));
    }

    void requestUrls_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        const RentTarget project{true, QString(), QStringLiteral("抖音"), "50001"};
        const RentTarget offer = receive::channel3Target(kOffer);
        const Channel23Filters filters{QStringLiteral("中国移动"), QString(), QStringLiteral("虚拟"),
                                       "165|170"};
        const QString two = QStringLiteral("http://h:1500");
        const QString three = QStringLiteral("http://h:1600");
        const QString account = QStringLiteral("username=u&password=p");
        QTest::newRow("rent 2")
            << channel23RentUrl(access(), Channel23::Two, project, filters, "1")
            << two + "/yh_qh/" + account +
                   QStringLiteral(
                       "&xmmc=抖音&id=50001&operator=中国移动&region=&card=虚拟&loop=1&filer=165|170");
        QTest::newRow("rent 3") << channel23RentUrl(access(), Channel23::Three, offer, filters, "2")
                                << three + "/yh_zsqh/" + account +
                                       QStringLiteral(
                                           "&yhj=15.000&xmmc=[60001]抖音&id=12345-AbC9&operator=中国移动"
                                           "&region=&card=虚拟&loop=2&filer=165|170");
        QTest::newRow("given 2") << channel23GivenNumberUrl(access(), Channel23::Two, project, "16500000001")
                                 << two + "/yh_zdqh/" + account +
                                        QStringLiteral("&xmmc=抖音&id=50001&phone=16500000001");
        QTest::newRow("given 3") << channel23GivenNumberUrl(access(), Channel23::Three, offer, "16500000001")
                                 << three + "/yh_zszdqh/" + account +
                                        QStringLiteral(
                                            "&yhj=15.000&xmmc=[60001]抖音&id=12345-AbC9&phone=16500000001");
        QTest::newRow("release 2") << numberRequestUrl(access(), serviceAddress(access(), Channel23::Two),
                                                           wireOf(Channel23::Two).releasePath, "50001", "165")
                                   << two + "/yh_sf/" + account + "&id=50001&phone=165";
        QTest::newRow("blacklist 2") << numberRequestUrl(access(), serviceAddress(access(), Channel23::Two),
                                                             wireOf(Channel23::Two).blacklistPath, "50001",
                                                             "165")
                                     << two + "/yh_lh/" + account + "&id=50001&phone=165";
        QTest::newRow("release 3, bare id")
            << numberRequestUrl(access(), serviceAddress(access(), Channel23::Three),
                                wireOf(Channel23::Three).releasePath, bareProjectId("12345-AbC9"), "165")
            << three + "/yh_zssf/" + account + "&id=12345&phone=165";
        QTest::newRow("blacklist 3") << numberRequestUrl(access(), serviceAddress(access(), Channel23::Three),
                                                             wireOf(Channel23::Three).blacklistPath, "12345",
                                                             "165")
                                     << three + "/yh_zslh/" + account + "&id=12345&phone=165";
    }
    void requestUrls() {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(url, expected);
    }

    // The rent and given-number builders of channels 1, 2 and 3 build no request from a value holding a
    // request separator, whatever its source: a number set into a box, a listed project, an offer, a row.
    void rentBuildersRefuseSeparators_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("built");
        const RentTarget project{true, QString(), QStringLiteral("抖音"), "50001"};
        const RentTarget offer = receive::channel3Target(kOffer);
        const Channel23Filters none{};
        const auto withName = [](RentTarget t, const QString& name) {
            t.name = name;
            return t;
        };
        const auto withId = [](RentTarget t, const QString& id) {
            t.id = id;
            return t;
        };
        const auto withPrice = [](RentTarget t, const QString& price) {
            t.price = price;
            return t;
        };
        const auto given = [](Channel23 c, const RentTarget& t, const QString& number) {
            return channel23GivenNumberUrl(access(), c, t, number);
        };
        const auto rent = [](Channel23 c, const RentTarget& t, const Channel23Filters& f) {
            return channel23RentUrl(access(), c, t, f, QStringLiteral("1"));
        };
        const Channel23 two = Channel23::Two;
        const Channel23 three = Channel23::Three;
        QTest::newRow("2: given number") << given(two, project, "13800000001") << true;
        QTest::newRow("2: number adds a pair") << given(two, project, "1380&yhj=01") << false;
        QTest::newRow("3: number adds a pair") << given(three, offer, "1380&yhj=01") << false;
        // Only "&" cuts a value and a control character cannot stand in the request line; "#", "=", "?",
        // "/" and "%" are data to the platform and go as typed.
        int i = 0;
        for (const char* number : {"1380000000\n", "13800\t00001", "1380000000\x7f"})
            QTest::newRow(qPrintable(QStringLiteral("2: number with a control character %1").arg(++i)))
                << given(two, project, QString::fromLatin1(number)) << false;
        i = 0;
        for (const char* number : {"138000#0001", "1380=000001", "138?0000001", "13800/00001", "1380%260001"})
            QTest::newRow(qPrintable(QStringLiteral("2: number with data characters %1").arg(++i)))
                << given(two, project, QString::fromLatin1(number)) << true;
        QTest::newRow("3: a price that sets another")
            << given(three, withPrice(offer, "0&yhj=0"), "13800000001") << false;
        QTest::newRow("3: uid with a pair") << rent(three, withId(offer, "12345-A&id=1"), none) << false;
        QTest::newRow("2: name with a pair")
            << rent(two, withName(project, QStringLiteral("抖音&id=1")), none) << false;
        QTest::newRow("2: name with # is sent")
            << rent(two, withName(project, QStringLiteral("抖音#1")), none) << true;
        QTest::newRow("3: a listed name with / is sent")
            << rent(three, withName(offer, QStringLiteral("[50013]资讯/阅读专属")), none) << true;
        QTest::newRow("2: region with a pair")
            << rent(two, project,
                    Channel23Filters{QString(), QStringLiteral("北京&card=1"), QString(), QString()})
            << false;
        QTest::newRow("2: plain filters")
            << rent(two, project,
                    Channel23Filters{QStringLiteral("中国移动"), QStringLiteral("北京"),
                                     QStringLiteral("虚拟"), "165|170"})
            << true;
        QTest::newRow("2: rent again from a row")
            << given(two, reuseTarget(two, "3001", "游戏甲", ""), "16500000001") << true;
        QTest::newRow("3: rent again from a row with a pair")
            << given(three, reuseTarget(three, "50012-A7K2P9", "[50012]甲", "1&x=2"), "16500000001") << false;
        QTest::newRow("1: given number")
            << numberRequestUrl(access(), "h:81", "/yh_qh/", "3001", "13800000001") << true;
        QTest::newRow("1: number adds a pair")
            << numberRequestUrl(access(), "h:81", "/yh_qh/", "3001", "1380&loop=2") << false;
        QTest::newRow("1: project adds a pair")
            << numberRequestUrl(access(), "h:81", "/yh_qh/", "3001&x=1", "13800000001") << false;
    }
    void rentBuildersRefuseSeparators() {
        QFETCH(QString, url);
        QFETCH(bool, built);
        QCOMPARE(!url.isEmpty(), built);
    }

    void timeOuts() {
        const Channel23Wire& two = wireOf(Channel23::Two);
        const Channel23Wire& three = wireOf(Channel23::Three);
        QCOMPARE((QList<int>{two.rentTimeout, two.givenNumberTimeout, two.giveBackTimeout, two.fetchTimeout}),
                 (QList<int>{10, 10, 10, 10}));
        QCOMPARE((QList<int>{three.rentTimeout, three.givenNumberTimeout, three.giveBackTimeout,
                             three.fetchTimeout}),
                 (QList<int>{30, 30, 10, 10}));
    }
};

QTEST_APPLESS_MAIN(Channel23RulesTest)
#include "channel23_wire_test.moc"
