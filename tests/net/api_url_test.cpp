#include <QSet>
#include <QTest>
#include <tuple>

#include "net/api_url.h"
#include "net/endpoints.h"

using namespace net;

namespace {
// The part of an entry the catalogue check reads.
struct KeyOnly {
    Api api;
    Service service;
};
QList<KeyOnly> everyKey() {
    QList<KeyOnly> keys;
    for (const Endpoint& e : endpointCatalogue()) keys.append({e.api, e.service});
    return keys;
}
// The check runs at compile time as well.
constexpr KeyOnly kDoubled[] = {{Api::SignIn, Service::Address82}, {Api::SignIn, Service::Address82}};
static_assert(catalogueFault(kDoubled) == CatalogueFault{CatalogueFault::Doubled, Api::SignIn});
}  // namespace

Q_DECLARE_METATYPE(QList<KeyOnly>)

class ApiUrlTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The services as the contract names them, with their ports.
    void servicesAreTheContractServices() {
        const QList<std::tuple<Service, QString, int>> expected = {
            {Service::Address82, "apiAddress82", 82},
            {Service::Address83, "apiAddress83", 83},
            {Service::Address283, "apiAddress283", 283},
            {Service::Address85, "apiAddress85", 85},
            {Service::Address81, "apiAddress81", 81},
            {Service::Address107, "apiAddress107", 107},
            {Service::Address6581, "apiAddress6581", 6581},
            {Service::Address38123, "apiAddress38123", 38123},
            {Service::Address130, "apiAddress130", 130},
            {Service::Address1780, "apiAddress1780", 1780},
            {Service::Address38123b, "apiAddress38123b", 38123},
            {Service::Address288, "apiAddress288", 288},
            {Service::Address1500, "apiAddress1500", 1500},
            {Service::Address1600, "apiAddress1600", 1600}};
        QCOMPARE(kServiceCount, size_t(expected.size()));
        for (const auto& [service, name, port] : expected) {
            QCOMPARE(serviceName(service), name);
            QCOMPARE(servicePort(service), port);
        }
    }

    void serviceAddressAddsTheOffsetToThePort() {
        QCOMPARE(serviceAddress("api.example", Service::Address81, 0), "api.example:81");
        // The offset moves every service by the same amount: 38123 + 18000 = 56123, and below 1600
        // + 18000 = 19600.
        QCOMPARE(serviceAddress("127.0.0.1", Service::Address38123b, 18000), "127.0.0.1:56123");
        QCOMPARE(serviceAddress("127.0.0.1", Service::Address1600, 18000), "127.0.0.1:19600");
    }

    void addressesOnAHostHoldEveryServiceAtItsOffsetPort() {
        const ServiceAddresses addresses = ServiceAddresses::onHost("127.0.0.1", 18000);
        for (const ServiceInfo& info : kServices)
            QCOMPARE(addresses[info.service], "127.0.0.1:" + QString::number(info.port + 18000));
        QCOMPARE(ServiceAddresses()[Service::Address1600], QString());
    }

    // Each service has a slot of its own, the two of port 38123 included.
    void everyServiceKeepsItsOwnAddress() {
        ServiceAddresses addresses;
        for (const ServiceInfo& info : kServices) addresses[info.service] = serviceName(info.service);
        for (const ServiceInfo& info : kServices) QCOMPARE(addresses[info.service], QString(info.name));
        addresses[Service::Address38123b] = "h:38123";
        QCOMPARE(addresses[Service::Address38123], "apiAddress38123");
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

    // The catalogue as the contract lists it, by endpoint: path, port, the parameters of every form ("|"
    // between forms).
    void catalogueMatchesTheContract() {
        const QList<QPair<Api, QString>> contract = {
            {Api::SignIn, "/sign/ 82 "},
            {Api::Register, "/ZC/ 82 password1,QQ,Fullname,account,Referee,problem,Answer,type,ypm"},
            {Api::ChangePassword, "/xg_mm/ 82 w,p"},
            {Api::ChangeProfile, "/xg_zl/ 82 w,q,z,f"},
            {Api::ChangeSecurity, "/xg_aq/ 82 w,xt,w1"},
            {Api::Catalogue, "/liebiao_xm/ 83 lx=1,ss"},
            {Api::Favourites, "/xiangmu_ysc/ 83 |l=1"},
            {Api::AddFavourite, "/xiangmu_shouchan/ 83 id"},
            {Api::RemoveFavourite, "/xiangmu_qxsc/ 83 id"},
            {Api::ApplyProject, "/sq_dx/ 83 m,dx,l=1|m,hm,l=2"},
            {Api::CheckProjectName, "/sq_xmmccfpd/ 283 m,dx,l=1"},
            {Api::Rent,
             "/yh_qh/ 81 id,operator,region,card,loop,filer|id,phone|"
             "id,operator,region,card,loop|id,operator,region,card,loop,phone"},
            {Api::FetchSms, "/yh_qm/ 38123 id,phone"},
            {Api::Release, "/yh_sf/ 107 id,phone"},
            {Api::Blacklist, "/yh_lh/ 107 id,phone"},
            {Api::Channel2Rent, "/yh_qh/ 1500 xmmc,id,operator,region,card,loop,filer"},
            {Api::Channel2Search, "/yh_qh/liebiao_ss/ 1500 ss"},
            {Api::Channel2Release, "/yh_sf/ 1500 id,phone"},
            {Api::Channel2Blacklist, "/yh_lh/ 1500 id,phone"},
            {Api::Channel2RentGiven, "/yh_zdqh/ 1500 xmmc,id,phone"},
            {Api::Channel3Search, "/yh_qh/liebiao_zsss/ 1600 ss"},
            {Api::Channel3Offers, "/yh_qh/liebiao_zsjz/ 1600 zsid"},
            {Api::Channel3Rent, "/yh_zsqh/ 1600 yhj,xmmc,id,operator,region,card,loop,filer"},
            {Api::Channel3Release, "/yh_zssf/ 1600 id,phone"},
            {Api::Channel3Blacklist, "/yh_zslh/ 1600 id,phone"},
            {Api::Channel3RentGiven, "/yh_zszdqh/ 1600 yhj,xmmc,id,phone"},
            {Api::MyDockings, "/yh_zs_lb/ 85 "},
            {Api::PublicDockings, "/yh_zs_gk_lb/ 85 "},
            {Api::JoinDocking, "/yh_zs_jr/ 85 d"},
            {Api::DeleteDocking, "/yh_zs_sc/ 85 d"},
            {Api::ToggleDocking, "/yh_zs_fhzt/ 85 d"},
            {Api::Balances, "/yh_gx/ 85 "},
            {Api::AutoConversion, "/zdtk/ 85 lx|z=1"},
            {Api::Recharge, "/km/ 6581 k"},
            {Api::Withdraw, "/tj/ 38123 j,i"},
            {Api::SmsRecords, "/yh_mx/ 130 |y"},
            {Api::SmsRecordSearch, "/yh_mx_s/ 130 n|n,y"},
            {Api::ReferralRecords, "/tj_mx/ 130 |y"},
            {Api::ReferralRecordSearch, "/tj_mx_s/ 130 n|n,y"},
            {Api::RechargeRecords, "/cz_mx/ 130 "},
            {Api::WithdrawalRecords, "/tx_mx/ 288 "},
            {Api::SubmitSms, "/fdx_tj/ 1780 id,send,phone,content"},
        };
        QCOMPARE(endpointCatalogue().size(), contract.size());
        QSet<int> listed;
        for (const auto& [api, expected] : contract) {
            QVERIFY2(!listed.contains(int(api)), qPrintable(expected));
            listed.insert(int(api));
            const Endpoint& e = endpoint(api);
            QStringList forms{e.params.join(',')};
            for (const QStringList& form : e.otherForms) forms.append(form.join(','));
            const QString row =
                e.path + ' ' + QString::number(servicePort(e.service)) + ' ' + forms.join('|');
            QCOMPARE(row, expected);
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
        QCOMPARE(size_t(endpointCatalogue().size()), kApiCount);
        for (size_t key = 0; key < kApiCount; ++key) {
            const Api api = static_cast<Api>(key);
            QCOMPARE(size_t(endpoint(api).api), key);
        }
        QCOMPARE(endpoint(Api::WithdrawalRecords).path, QStringLiteral("/tx_mx/"));
        QCOMPARE(endpoint(Api::Channel3Release).service, Service::Address1600);
    }

    // The check the catalogue passes at compile time, on small catalogues that fail it.
    void catalogueCheckFindsMissingDoubledAndStrayEntries_data() {
        QTest::addColumn<QList<KeyOnly>>("entries");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("api");
        const QList<KeyOnly> whole = everyKey();
        QTest::newRow("whole") << whole << int(CatalogueFault::None) << int(Api::Count);
        QTest::newRow("whole, reversed")
            << QList<KeyOnly>(whole.rbegin(), whole.rend()) << int(CatalogueFault::None) << int(Api::Count);
        QList<KeyOnly> missing = whole;
        missing.removeAt(int(Api::Rent));
        QTest::newRow("one missing") << missing << int(CatalogueFault::Missing) << int(Api::Rent);
        QList<KeyOnly> lastMissing = whole;
        lastMissing.removeLast();
        QTest::newRow("last missing") << lastMissing << int(CatalogueFault::Missing) << int(Api::SubmitSms);
        QList<KeyOnly> doubled = whole;
        doubled.append({Api::Withdraw, Service::Address38123});
        QTest::newRow("one doubled") << doubled << int(CatalogueFault::Doubled) << int(Api::Withdraw);
        QList<KeyOnly> replaced = whole;
        replaced[int(Api::Release)].api = Api::FetchSms;
        QTest::newRow("one written over another")
            << replaced << int(CatalogueFault::Doubled) << int(Api::FetchSms);
        QList<KeyOnly> strayService = whole;
        strayService[int(Api::Balances)].service = static_cast<Service>(kServiceCount);
        QTest::newRow("service not in the table")
            << strayService << int(CatalogueFault::UnknownService) << int(Api::Balances);
        QList<KeyOnly> notAnEndpoint = whole;
        notAnEndpoint.append({Api::Count, Service::Address82});
        QTest::newRow("keyed by the count")
            << notAnEndpoint << int(CatalogueFault::NotAnEndpoint) << int(Api::Count);
    }
    void catalogueCheckFindsMissingDoubledAndStrayEntries() {
        QFETCH(QList<KeyOnly>, entries);
        QFETCH(int, kind);
        QFETCH(int, api);
        const CatalogueFault fault = catalogueFault(entries);
        QCOMPARE(int(fault.kind), kind);
        QCOMPARE(int(fault.api), api);
    }
};

QTEST_GUILESS_MAIN(ApiUrlTest)
#include "api_url_test.moc"
