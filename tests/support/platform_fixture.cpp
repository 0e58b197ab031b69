#include "platform_fixture.h"

#include <QRandomGenerator>

#include "app/session.h"
#include "net/api_url.h"
#include "net/gbk.h"
#include "store/client_store.h"

namespace testsupport {

PlatformFixture::PlatformFixture(bool demoData, int smsDelayMs) {
    for (int attempt = 0; attempt < 20 && !started_; ++attempt) {
        sim::Options options;
        auto* rng = QRandomGenerator::global();
        options.address = "127." + std::to_string(rng->bounded(1, 255)) + "." +
                          std::to_string(rng->bounded(0, 256)) + "." + std::to_string(rng->bounded(1, 255));
        options.portOffset = kPortOffset;
        options.webPort = kWebPort;
        options.demoData = demoData;
        options.smsDelayMs = smsDelayMs;
        platform_ = std::make_unique<sim::Platform>(options);
        started_ = platform_->start();
    }
}

PlatformFixture::~PlatformFixture() {
    platform_->stop();
}

QString PlatformFixture::address() const {
    return QString::fromStdString(platform_->apiHost());
}

QString PlatformFixture::webHost() const {
    return QString::fromStdString(platform_->webHost());
}

void PlatformFixture::fillSession(const QString& user, const QString& password) {
    app::Session& s = app::session();
    s = app::Session{};
    s.productName = QStringLiteral("岚鹊");
    s.versionMarker = QStringLiteral("1.8");
    s.webHost = webHost();
    s.apiHost = address();
    s.storeDir = storeDir();
    store::prepareClientStore(s.storeDir);
    auto at = [&](net::Service service) { return net::serviceAddress(s.apiHost, service, kPortOffset); };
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
    s.userName = user;
    s.password = password;
}

QStringList PlatformFixture::targets(const QString& path, int servicePort) const {
    QStringList out;
    for (const auto& r : platform_->requestsTo(path.toStdString(), servicePort))
        out.append(net::fromGbk(QByteArray::fromStdString(r.target)));
    return out;
}

}  // namespace testsupport
