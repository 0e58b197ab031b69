#include "platform_fixture.h"

#include <QRandomGenerator>

#include "app/session.h"
#include "journal/rental_journal.h"
#include "net/api_url.h"
#include "net/gbk.h"
#include "run_to_end.h"
#include "store/client_store.h"

namespace testsupport {

PlatformFixture::PlatformFixture(bool demoData, int smsDelayMs) {
    sim::Options options;
    auto* rng = QRandomGenerator::global();
    options.address = "127." + std::to_string(rng->bounded(1, 255)) + "." + std::to_string(rng->bounded(0, 256)) +
                      "." + std::to_string(rng->bounded(1, 255));
    options.demoData = demoData;
    options.smsDelayMs = smsDelayMs;
    platform_ = std::make_unique<sim::Platform>(options);
    started_ = platform_->start();
}

PlatformFixture::~PlatformFixture() {
    platform_->stop();
    // A journal let go on the store finishes its last writes before the store goes.
    runToEnd(journal::RentalJournal::closed(storeDir()));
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
    s.services = net::ServiceAddresses::onHost(s.apiHost, portOffset());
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
