/*
 * Pins the service ports, the text of the request URLs and the endpoint catalogue to fixed
 * expected values. The URL tests compare plain strings, because the builders join their parts
 * without escaping. The catalogue tests turn each entry into a row of text and compare it by
 * position, then check lookup by path and service and lookup by Api name. All of these lookups
 * depend on the same catalogue, so a change of its order or content shows up in several tests.
 */
#include <QSet>
#include <QTest>

#include "net/api_url.h"
#include "net/endpoints.h"

using namespace net;

class ApiUrlTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void servicePortsAreTheContractPorts() {
        // The two services on port 38123 are separate enum values with the same port, so a port
        // number alone does not identify a service.
        const QList<QPair<Service, int>> expected = {
            {Service::Address82, 82},     {Service::Address83, 83},        {Service::Address283, 283},
            {Service::Address85, 85},     {Service::Address81, 81},        {Service::Address107, 107},
            {Service::Address6581, 6581}, {Service::Address38123, 38123},  {Service::Address130, 130},
            {Service::Address1780, 1780}, {Service::Address38123b, 38123}, {Service::Address288, 288},
            {Service::Address1500, 1500}, {Service::Address1600, 1600}};
        // Fails when a service is added to kAllServices, which is the moment to extend the list
        // above as well.
        QCOMPARE(std::size(kAllServices), size_t(14));
        for (const auto& [service, port] : expected) QCOMPARE(servicePort(service), port);
    }

    void serviceAddressAddsTheOffsetToThePort() {
        QCOMPARE(serviceAddress("api.example", Service::Address81, 0), "api.example:81");
        // The offset moves every service by the same amount: 38123 + 18000 = 56123, and below 1600
        // + 18000 = 19600.
        QCOMPARE(serviceAddress("127.0.0.1", Service::Address38123b, 18000), "127.0.0.1:56123");
        QCOMPARE(serviceAddress("127.0.0.1", Service::Address1600, 18000), "127.0.0.1:19600");
    }

    void buildApiUrlConcatenatesWithoutEscaping_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QList<ApiParam>>("params");
        QTest::addColumn<QString>("expected");
        // With no parameters the URL ends after the password. The credentials follow the path
        // directly, with no question mark between them.
        QTest::newRow("no parameters")
            << "/sign/" << QList<ApiParam>{} << "http://h:82/sign/username=张三&password=p#1";
        QTest::newRow("parameters in order")
            << "/yh_qm/" << QList<ApiParam>{{"id", "1001"}, {"phone", "13800138000"}}
            << "http://h:82/yh_qm/username=张三&password=p#1&id=1001&phone=13800138000";
        // The value contains a space, an ampersand and a hash, and all of them stay. The result
        // reads as if x were a further parameter, and that exact text is what is expected.
        QTest::newRow("values as they are")
            << "/liebiao_xm/" << QList<ApiParam>{{"lx", "1"}, {"ss", "微 信&x=#"}}
            << "http://h:82/liebiao_xm/username=张三&password=p#1&lx=1&ss=微 信&x=#";
    }
    void buildApiUrlConcatenatesWithoutEscaping() {
        QFETCH(QString, path);
        QFETCH(QList<ApiParam>, params);
        QFETCH(QString, expected);
        // The result is still Unicode text; no GBK bytes appear at this stage.
        QCOMPARE(buildApiUrl("h:82", path, "张三", "p#1", params), expected);
    }

    void webFileUrlKeepsTheHostPort() {
        QCOMPARE(webFileUrl("127.0.0.1:18080", "/1/ip.txt"), "http://127.0.0.1:18080/1/ip.txt");
        QCOMPARE(webFileUrl("web.example", "/index.html"), "http://web.example/index.html");
    }

    // The catalogue as the contract lists it: path, port, the parameters of every form ("|" between forms).
    void catalogueMatchesTheContract() {
        // A row ends in a space when its only form has no parameters, as for /sign/. A bar right
        // after the port, as in "/xiangmu_ysc/ 83 |l=1", means the first form is empty and a
        // second one adds l=1. Order counts, both of the rows and of the parameters in a form.
        const QStringList contract = {
            "/sign/ 82 ",
            "/ZC/ 82 password1,QQ,Fullname,account,Referee,problem,Answer,type,ypm",
            "/xg_mm/ 82 w,p",
            "/xg_zl/ 82 w,q,z,f",
            "/xg_aq/ 82 w,xt,w1",
            "/liebiao_xm/ 83 lx=1,ss",
            "/xiangmu_ysc/ 83 |l=1",
            "/xiangmu_shouchan/ 83 id",
            "/xiangmu_qxsc/ 83 id",
            "/sq_dx/ 83 m,dx,l=1|m,hm,l=2",
            "/sq_xmmccfpd/ 283 m,dx,l=1",
            "/yh_qh/ 81 id,operator,region,card,loop,filer|id,phone|id,operator,region,card,loop|"
            "id,operator,region,card,loop,phone",
            "/yh_qm/ 38123 id,phone",
            "/yh_sf/ 107 id,phone",
            "/yh_lh/ 107 id,phone",
            "/yh_qh/ 1500 xmmc,id,operator,region,card,loop,filer",
            "/yh_qh/liebiao_ss/ 1500 ss",
            "/yh_sf/ 1500 id,phone",
            "/yh_lh/ 1500 id,phone",
            "/yh_zdqh/ 1500 xmmc,id,phone",
            "/yh_qh/liebiao_zsss/ 1600 ss",
            "/yh_qh/liebiao_zsjz/ 1600 zsid",
            "/yh_zsqh/ 1600 yhj,xmmc,id,operator,region,card,loop,filer",
            "/yh_zssf/ 1600 id,phone",
            "/yh_zslh/ 1600 id,phone",
            "/yh_zszdqh/ 1600 yhj,xmmc,id,phone",
            "/yh_zs_lb/ 85 ",
            "/yh_zs_gk_lb/ 85 ",
            "/yh_zs_jr/ 85 d",
            "/yh_zs_sc/ 85 d",
            "/yh_zs_fhzt/ 85 d",
            "/yh_gx/ 85 ",
            "/zdtk/ 85 lx|z=1",
            "/km/ 6581 k",
            "/tj/ 38123 j,i",
            "/yh_mx/ 130 |y",
            "/yh_mx_s/ 130 n|n,y",
            "/tj_mx/ 130 |y",
            "/tj_mx_s/ 130 n|n,y",
            "/cz_mx/ 130 ",
            "/tx_mx/ 288 ",
            "/fdx_tj/ 1780 id,send,phone,content",
        };
        const QList<Endpoint>& catalogue = endpointCatalogue();
        // Must come before the loop: QCOMPARE leaves the function on a mismatch, so the index
        // below stays valid for both lists.
        QCOMPARE(catalogue.size(), contract.size());
        for (int i = 0; i < contract.size(); ++i) {
            const Endpoint& e = catalogue[i];
            // The main form comes first and the others follow in catalogue order, so /sq_dx/
            // becomes "m,dx,l=1|m,hm,l=2".
            QStringList forms{e.params.join(',')};
            for (const QStringList& form : e.otherForms) forms.append(form.join(','));
            const QString row =
                e.path + ' ' + QString::number(servicePort(e.service)) + ' ' + forms.join('|');
            QCOMPARE(row, contract[i]);
        }
    }

    void catalogueSeparatesTheTwoAddressesOfPort38123() {
        // The contract rows print both services as 38123 and cannot tell them apart, so an entry
        // filed under the wrong one is caught only here.
        QVERIFY(findEndpoint("/yh_qm/", Service::Address38123));
        QVERIFY(!findEndpoint("/yh_qm/", Service::Address38123b));
        QVERIFY(findEndpoint("/tj/", Service::Address38123b));
        QVERIFY(!findEndpoint("/tj/", Service::Address38123));
    }

    void catalogueEntriesAreUniquePerAddress() {
        QSet<QString> seen;
        for (const Endpoint& e : endpointCatalogue()) {
            // One path may occur under several services, as /yh_qh/ does on 81 and 1500, so the
            // service value is part of the key.
            const QString key = e.path + QString::number(int(e.service));
            QVERIFY2(!seen.contains(key), qPrintable(e.path));
            seen.insert(key);
            QVERIFY(e.path.startsWith('/') && e.path.endsWith('/'));
        }
        // On port 81 the same path starts with id, so getting xmmc shows that the service takes
        // part in the lookup.
        QCOMPARE(findEndpoint("/yh_qh/", Service::Address1500)->params.first(), "xmmc");
        // An unknown path gives a null pointer, which callers have to check before they use the
        // result.
        QCOMPARE(findEndpoint("/nope/", Service::Address82), nullptr);
    }

    // Requests name an endpoint; its entry must be the one the name says.
    void everyEndpointNameFindsItsOwnEntry() {
        const QList<Endpoint>& catalogue = endpointCatalogue();
        for (int i = 0; i < catalogue.size(); ++i) {
            // The Api values serve as indexes into the catalogue, so the enum and the list must
            // keep the same order. Inserting an entry in only one of them shifts all that follow.
            const Api api = static_cast<Api>(i);
            QCOMPARE(int(endpoint(api).api), i);
            // Comparing addresses shows that endpoint() returns the catalogue's own element and
            // not a copy.
            QCOMPARE(&endpoint(api), &catalogue[i]);
        }
        // The loop works with numbers alone; these two checks tie actual names to a path and a
        // service.
        QCOMPARE(endpoint(Api::WithdrawalRecords).path, QStringLiteral("/tx_mx/"));
        QCOMPARE(endpoint(Api::Channel3Release).service, Service::Address1600);
    }
};

QTEST_GUILESS_MAIN(ApiUrlTest)
#include "api_url_test.moc"
