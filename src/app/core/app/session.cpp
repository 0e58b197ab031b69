#include "app/session.h"

#include "net/api_url.h"

namespace app {

Session& session() {
    static Session instance;
    return instance;
}

kernel::AccountDisplay& accountDisplay() {
    static kernel::AccountDisplay instance;
    return instance;
}

void deriveServiceAddresses(Session& s, int portOffset) {
    auto at = [&](net::Service service) { return net::serviceAddress(s.apiHost, service, portOffset); };
    s.apiAddress82 = at(net::Service::Address82);
    s.apiAddress83 = at(net::Service::Address83);
    s.apiAddress283 = at(net::Service::Address283);
    s.apiAddress85 = at(net::Service::Address85);
    s.apiAddress81 = at(net::Service::Address81);
    s.apiAddress107 = at(net::Service::Address107);
    s.apiAddress6581 = at(net::Service::Address6581);
    s.apiAddress38123 = at(net::Service::Address38123);
    s.apiAddress130 = at(net::Service::Address130);
    s.apiAddress1780 = at(net::Service::Address1780);
    s.apiAddress38123b = at(net::Service::Address38123b);
    s.apiAddress288 = at(net::Service::Address288);
    s.apiAddress1500 = at(net::Service::Address1500);
    s.apiAddress1600 = at(net::Service::Address1600);
}

}  // namespace app

namespace app {

kernel::PlatformAccess platformAccess() {
    const Session& s = session();
    kernel::PlatformAccess a;
    a.webHost = s.webHost;
    a.address81 = s.apiAddress81;
    a.address82 = s.apiAddress82;
    a.address83 = s.apiAddress83;
    a.address85 = s.apiAddress85;
    a.address107 = s.apiAddress107;
    a.address130 = s.apiAddress130;
    a.address283 = s.apiAddress283;
    a.address288 = s.apiAddress288;
    a.address1500 = s.apiAddress1500;
    a.address1600 = s.apiAddress1600;
    a.address1780 = s.apiAddress1780;
    a.address6581 = s.apiAddress6581;
    a.address38123 = s.apiAddress38123;
    a.address38123b = s.apiAddress38123b;
    a.userName = s.userName;
    a.password = s.password;
    return a;
}

}  // namespace app
