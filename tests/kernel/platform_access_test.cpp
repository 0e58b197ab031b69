/*
 * Checks that the address, path and login of a request are joined into the right URL, by comparing
 * text only, without any connection. Every service gets its own address field, and the catalogue
 * of endpoints is then run through url().
 */
#include <QtTest>

#include "kernel/platform_access.h"
#include "net/api_url.h"

class PlatformAccessTest : public QObject {
    Q_OBJECT

    static kernel::PlatformAccess access() {
        kernel::PlatformAccess a;
        for (const net::Service s : net::kAllServices) {
            const QString address = net::serviceAddress(QStringLiteral("10.0.0.1"), s, 0);
            // Port 38123 carries two addresses: tell them apart by a marker on the second.
            const QString value = s == net::Service::Address38123b ? address + QStringLiteral("b") : address;
            // There is no default case, so a service added to the enum needs its own case here, or
            // its address field stays empty.
            switch (s) {
                case net::Service::Address81:
                    a.address81 = value;
                    break;
                case net::Service::Address82:
                    a.address82 = value;
                    break;
                case net::Service::Address83:
                    a.address83 = value;
                    break;
                case net::Service::Address85:
                    a.address85 = value;
                    break;
                case net::Service::Address107:
                    a.address107 = value;
                    break;
                case net::Service::Address130:
                    a.address130 = value;
                    break;
                case net::Service::Address283:
                    a.address283 = value;
                    break;
                case net::Service::Address288:
                    a.address288 = value;
                    break;
                case net::Service::Address1500:
                    a.address1500 = value;
                    break;
                case net::Service::Address1600:
                    a.address1600 = value;
                    break;
                case net::Service::Address1780:
                    a.address1780 = value;
                    break;
                case net::Service::Address6581:
                    a.address6581 = value;
                    break;
                case net::Service::Address38123:
                    a.address38123 = value;
                    break;
                case net::Service::Address38123b:
                    a.address38123b = value;
                    break;
            }
        }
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
