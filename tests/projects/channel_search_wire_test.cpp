#include <QtTest>

#include "projects/channel_search_wire.h"

using namespace projects;

namespace {
// One exclusive offer as the platform writes it, slashes escaped.
QString offerJson(const QString& uid, const QString& mc, const QString& yhj, const QString& zxky,
                  const QString& hd = QStringLiteral("165\\/170")) {
    return QStringLiteral("\"uid\":\"%1\",\"mc\":\"%2\",\"yhj\":\"%3\",\"zxky\":\"%4\",\"hd\":\"%5\"")
        .arg(uid, mc, yhj, zxky, hd);
}
QString offersBody(const QStringList& offers) {
    return QStringLiteral("{\"code\":200,\"data\":[{") + offers.join(QStringLiteral("},{")) +
           QStringLiteral("}],\"msg\":\"Success\"}");
}
kernel::PlatformAccess access() {
    kernel::PlatformAccess a;
    a.services[net::Service::Address1500] = QStringLiteral("h:1500");
    a.services[net::Service::Address1600] = QStringLiteral("h:1600");
    a.userName = QStringLiteral("u");
    a.password = QStringLiteral("p");
    return a;
}
}  // namespace

class ChannelSearchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void channel2Items_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("elements in order, slashes unescaped")
            << QStringLiteral(
                   "{\"code\":200,\"data\":[{\"id\":\"50001\",\"mc\":\"抖音\\/快手\",\"dj\":\"1.20\"},"
                   "{\"id\":\"50002\",\"mc\":\"微信\",\"dj\":\"0.80\"}],\"msg\":\"ok\"}")
            << QStringList{QStringLiteral("[50001]抖音/快手 - {价格}：1.20"),
                           QStringLiteral("[50002]微信 - {价格}：0.80")};
        QTest::newRow("an element without dj is not listed")
            << QStringLiteral(
                   "{\"data\":[{\"id\":\"50001\",\"mc\":\"甲\",\"dj\":\"\"},"
                   "{\"id\":\"50002\",\"mc\":\"乙\"},{\"id\":\"50003\",\"mc\":\"丙\",\"dj\":\"2\"}],"
                   "\"msg\":\"\"}")
            << QStringList{QStringLiteral("[50003]丙 - {价格}：2")};
        QTest::newRow("a value holding a quote ends at it")
            << QStringLiteral(
                   "{\"data\":[{\"id\":\"50001\",\"mc\":\"他说\\\"好\\\"\",\"dj\":\"1\"}],\"msg\":\"\"}")
            << QStringList{QStringLiteral("[50001]他说\\ - {价格}：1")};
        QTest::newRow("uid ahead of id is what the id marker finds")
            << QStringLiteral(
                   "{\"data\":[{\"uid\":\"9\",\"id\":\"50001\",\"mc\":\"甲\",\"dj\":\"1\"}],\"msg\":\"\"}")
            << QStringList{QStringLiteral("[9]甲 - {价格}：1")};
        QTest::newRow("without msg nothing is listed")
            << QStringLiteral("{\"data\":[{\"id\":\"50001\",\"mc\":\"甲\",\"dj\":\"1\"}],\"code\":200}")
            << QStringList{};
        QTest::newRow("a list cut short gives nothing")
            << QStringLiteral("{\"msg\":\"ok\",\"data\":[{\"id\":\"50001\",\"mc\":\"甲\",\"dj\":\"1\"}")
            << QStringList{};
        QTest::newRow("empty body") << QString() << QStringList{};
    }
    void channel2Items() {
        QFETCH(QString, body);
        QFETCH(QStringList, items);
        QCOMPARE(channel2ProjectItems(body), items);
    }

    void channel3Items_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("names unchanged but for the slashes, empty ones skipped")
            << QStringLiteral(
                   "{\"code\":200,\"data\":[{\"name\":\"[60001]抖音\\/快手专属\"},{\"name\":\"\"},"
                   "{\"other\":\"x\"},{\"name\":\"[60002]微信\"}],\"msg\":\"Success\"}")
            << QStringList{QStringLiteral("[60001]抖音/快手专属"), QStringLiteral("[60002]微信")};
        QTest::newRow("without Success nothing")
            << QStringLiteral("{\"data\":[{\"name\":\"[60001]甲\"}],\"msg\":\"fail\"}") << QStringList{};
        QTest::newRow("a list cut short gives nothing")
            << QStringLiteral("{\"msg\":\"Success\",\"data\":[{\"name\":\"[60001]甲\"}") << QStringList{};
    }
    void channel3Items() {
        QFETCH(QString, body);
        QFETCH(QStringList, items);
        QCOMPARE(channel3ProjectItems(body), items);
    }

    void exclusiveIdIsTheFirstBracketedText() {
        QCOMPARE(exclusiveProjectId(QStringLiteral("[60001]抖音[旧]")), QStringLiteral("60001"));
        QCOMPARE(exclusiveProjectId(QStringLiteral("抖音专属")), QString());
    }

    void offerPrice_data() {
        QTest::addColumn<QString>("yhj");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("listed");
        QTest::newRow("10 gives 15.000") << "10"
                                         << "15.000" << true;
        QTest::newRow("11 gives 16.500, above the bound") << "11"
                                                          << "16.500" << false;
        QTest::newRow("10.6667 gives 16.000, at the bound") << "10.6667"
                                                            << "16.000" << true;
        QTest::newRow("10.6674 gives 16.001") << "10.6674"
                                              << "16.001" << false;
        QTest::newRow("fractions") << "0.333"
                                   << "0.500" << true;
        QTest::newRow("not a number counts as 0") << "abc"
                                                  << "0.000" << true;
    }
    void offerPrice() {
        QFETCH(QString, yhj);
        QFETCH(QString, price);
        QFETCH(bool, listed);
        QCOMPARE(offerPriceText(yhj), price);
        QCOMPARE(isListedOffer(price, QStringLiteral("在线:5 可用:3")), listed);
    }

    void noneAvailableIsNeverListed() {
        QVERIFY(!isListedOffer(QStringLiteral("1.500"), QStringLiteral("在线:8 可用:0------")));
        QVERIFY(isListedOffer(QStringLiteral("1.500"), QStringLiteral("在线:8 可用:10-----")));
    }

    void onlinePadding_data() {
        QTest::addColumn<QString>("zxky");
        QTest::addColumn<QString>("online");
        QTest::newRow("13 bytes get 6")
            << QStringLiteral("在线:5 可用:3") << QStringLiteral("在线:5 可用:3------");
        QTest::newRow("18 bytes get 1")
            << QStringLiteral("在线:12 可用:34567") << QStringLiteral("在线:12 可用:34567-");
        QTest::newRow("19 bytes get none")
            << QStringLiteral("在线:12 可用:345678") << QStringLiteral("在线:12 可用:345678");
        QTest::newRow("longer stays")
            << QStringLiteral("在线:123 可用:456789") << QStringLiteral("在线:123 可用:456789");
        QTest::newRow("empty gets 19") << QString() << QString(19, QLatin1Char('-'));
    }
    void onlinePadding() {
        QFETCH(QString, zxky);
        QFETCH(QString, online);
        QCOMPARE(offerOnlineText(zxky), online);
    }

    void offerItemJoinsThePieces() {
        const OfferValues offer{QStringLiteral("12345-AbC9"), QStringLiteral("[60001]抖音"),
                                QStringLiteral("10"), QStringLiteral("在线:5 可用:3"),
                                QStringLiteral("165/170")};
        const QString item = offerItemText(offer);
        QCOMPARE(item,
                 QStringLiteral("12345-AbC9-[60001]抖音-价格：15.000-在线:5 可用:3-------号段：165/170"));
        QCOMPARE(offerPriceOf(item), QStringLiteral("15.000"));
    }

    void orderByPrice_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("ordered");
        const auto item = [](const char* tag, const char* price) {
            return QStringLiteral("%1-[1]x-价格：%2-在线:1 可用:1-号段：")
                .arg(QLatin1String(tag), QLatin1String(price));
        };
        QTest::newRow("3.000, 1.500, 3.000: equal prices keep their order")
            << QStringList{item("a", "3.000"), item("b", "1.500"), item("c", "3.000")}
            << QStringList{item("b", "1.500"), item("a", "3.000"), item("c", "3.000")};
        const QString noOnline = QStringLiteral("d-[1]x-价格：1.000-离线-号段：");
        const QString noPrice = QStringLiteral("e-[1]x-价格：-在线:1-号段：");
        QTest::newRow("unreadable prices last, in their order")
            << QStringList{noOnline, item("a", "2.000"), noPrice, item("b", "0.500")}
            << QStringList{item("b", "0.500"), item("a", "2.000"), noOnline, noPrice};
        QTest::newRow("empty") << QStringList{} << QStringList{};
    }
    void orderByPrice() {
        QFETCH(QStringList, items);
        QFETCH(QStringList, ordered);
        QCOMPARE(orderedByPrice(items), ordered);
    }

    void offersReplyFiltersAndSorts() {
        const QString body = offersBody({
            offerJson(QStringLiteral("60001-A1"), QStringLiteral("[60001]甲"), QStringLiteral("2"),
                      QStringLiteral("在线:5 可用:3")),
            offerJson(QStringLiteral("60001-B2"), QStringLiteral("[60001]甲"), QStringLiteral("11"),
                      QStringLiteral("在线:5 可用:3")),
            offerJson(QStringLiteral("60001-C3"), QStringLiteral("[60001]甲"), QStringLiteral("1"),
                      QStringLiteral("在线:5 可用:0")),
            offerJson(QStringLiteral("60001-D4"), QStringLiteral("[60001]甲"), QStringLiteral("10.6667"),
                      QStringLiteral("在线:5 可用:3")),
            offerJson(QStringLiteral("60001-E5"), QStringLiteral("[60001]甲"), QStringLiteral("0.5"),
                      QStringLiteral("离线")),
            offerJson(QStringLiteral("60001-F6"), QStringLiteral("[60001]甲"), QStringLiteral("1"),
                      QStringLiteral("在线:5 可用:3")),
        });
        const OffersReply reply = readOffersReply(body);
        QVERIFY(reply.ok);
        QCOMPARE(reply.items,
                 (QStringList{
                     QStringLiteral("60001-F6-[60001]甲-价格：1.500-在线:5 可用:3-------号段：165/170"),
                     QStringLiteral("60001-A1-[60001]甲-价格：3.000-在线:5 可用:3-------号段：165/170"),
                     QStringLiteral("60001-D4-[60001]甲-价格：16.000-在线:5 可用:3-------号段：165/170"),
                     QStringLiteral("60001-E5-[60001]甲-价格：0.750-离线----------------号段：165/170")}));
    }

    void offersReplyWithoutOffers_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("ok");
        QTest::newRow("no Success")
            << offersBody({offerJson("1-a", "[1]x", "1", "在线:1")}).replace("Success", "fail") << false;
        QTest::newRow("empty list") << QStringLiteral("{\"code\":200,\"data\":[],\"msg\":\"Success\"}")
                                    << true;
        QTest::newRow("only dropped offers")
            << offersBody({offerJson("1-a", "[1]x", "20", "在线:1")}) << true;
        QTest::newRow("empty body") << QString() << false;
        QTest::newRow("price not a number")
            << offersBody({offerJson("1-a", "[1]x", "abc", "在线:5 可用:3")}) << true;
        QTest::newRow("price empty") << offersBody({offerJson("1-a", "[1]x", "", "在线:5 可用:3")}) << true;
        QTest::newRow("price infinite")
            << offersBody({offerJson("1-a", "[1]x", "inf", "在线:5 可用:3")}) << true;
    }
    void offersReplyWithoutOffers() {
        QFETCH(QString, body);
        QFETCH(bool, ok);
        const OffersReply reply = readOffersReply(body);
        QCOMPARE(reply.ok, ok);
        QVERIFY(reply.items.isEmpty());
    }

    void requestUrls() {
        QCOMPARE(channel2SearchUrl(access(), QStringLiteral("抖 音")),
                 QStringLiteral("http://h:1500/yh_qh/liebiao_ss/username=u&password=p&ss=抖 音"));
        QCOMPARE(channel3SearchUrl(access(), QString()),
                 QStringLiteral("http://h:1600/yh_qh/liebiao_zsss/username=u&password=p&ss="));
        QCOMPARE(exclusiveOffersUrl(access(), QStringLiteral("60001")),
                 QStringLiteral("http://h:1600/yh_qh/liebiao_zsjz/username=u&password=p&zsid=60001"));
    }
};

QTEST_APPLESS_MAIN(ChannelSearchTest)
#include "channel_search_wire_test.moc"
