#include <QtTest>

#include "kernel/platform_access.h"
#include "net/api_url.h"

class PlatformAccessTest : public QObject {
    Q_OBJECT

    static kernel::PlatformAccess access() {
        kernel::PlatformAccess a;
        a.services = net::ServiceAddresses::onHost(QStringLiteral("10.0.0.1"), 0);
        // Port 38123 carries two addresses: tell them apart by a marker on the second.
        a.services[net::Service::Address38123b] += QStringLiteral("b");
        a.userName = QStringLiteral("demo01");
        a.password = QStringLiteral("demo123");
        return a;
    }

private Q_SLOTS:
    void everyEndpointGoesToTheAddressOfItsService() {
        const kernel::PlatformAccess a = access();
        for (const net::Endpoint& e : net::endpointCatalogue()) {
            // No separator is put between path and login, so a path has to bring along whatever
            // must stand before "username=". The address is taken from the same object, which
            // makes this loop a check of how the parts are joined.
            const QString expected = QStringLiteral("http://") + a.address(e.service) + e.path +
                                     QStringLiteral("username=demo01&password=demo123");
            QCOMPARE(a.url(e.api), expected);
        }
        // These two spell out the whole URL. They pin which of the two addresses on port 38123
        // each call uses: the marked one for Withdraw, the plain one for FetchSms. Extra
        // parameters follow the password, here as &j=30.
        QCOMPARE(a.url(net::Api::Withdraw, {{QStringLiteral("j"), QStringLiteral("30")}}),
                 QStringLiteral("http://10.0.0.1:38123b/tj/username=demo01&password=demo123&j=30"));
        QCOMPARE(a.url(net::Api::FetchSms),
                 QStringLiteral("http://10.0.0.1:38123/yh_qm/username=demo01&password=demo123"));
    }
};

QTEST_GUILESS_MAIN(PlatformAccessTest)
#include "platform_access_test.moc"
