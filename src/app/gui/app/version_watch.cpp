#include "app/version_watch.h"

#include <QLabel>

#include "net/api_url.h"
#include "net/http_request.h"
#include "net/text_routines.h"
#include "app/main_window.h"
#include "ui/message_box.h"

namespace app {

namespace {
constexpr int kPauseMs = 5000;
const QString kVersionMarkerKey = QStringLiteral("bh:");
}  // namespace

BannerStep nextBanner(const QString& bannerFile, int index) {
    if (bannerFile.isEmpty()) return {QString(), index};
    const QStringList items = bannerFile.split(QLatin1Char('|'));
    if (items.size() < index) index = 1;
    return {items[index - 1], index + 1};
}

VersionWatch::VersionWatch(app::MainWindow* window, QString webHost, QString versionMarker,
                           std::function<void()> endForNewVersion)
    : QObject(window),
      window_(window),
      webHost_(std::move(webHost)),
      versionMarker_(std::move(versionMarker)),
      endForNewVersion_(std::move(endForNewVersion)) {
    connect(this, &VersionWatch::bannerChanged, window, [window](const QString& text) {
        if (window->banner->text() != text) window->banner->setText(text);
    });
    connect(this, &VersionWatch::newVersionFound, this, &VersionWatch::endAfterMessage);
}

VersionWatch::~VersionWatch() = default;

void VersionWatch::start() {
    if (tasks_.running() == 0) tasks_.startLoop(watch(this, webHost_, versionMarker_));
}

void VersionWatch::stop() {
    tasks_.cancelAll();
}

void VersionWatch::showBanner(const QString& bannerFile) {
    const BannerStep step = nextBanner(bannerFile, bannerIndex_);
    if (step.text.isEmpty() && step.nextIndex == bannerIndex_) return;
    bannerIndex_ = step.nextIndex;
    Q_EMIT bannerChanged(step.text);
}

void VersionWatch::endAfterMessage() {
    ui::showMessage(QStringLiteral("软件已经有新版本，请重新下载最新版本！"));
    if (endForNewVersion_) endForNewVersion_();
}

kernel::Work<void> VersionWatch::watch(QPointer<VersionWatch> self, QString webHost, QString versionMarker) {
    for (;;) {
        co_await kernel::pause(kPauseMs);
        const QString banners =
            co_await net::getText(net::webFileUrl(webHost, QStringLiteral("/1/yonghuduanhengfuguanggao.txt")));
        const auto show = [banners](VersionWatch& w) { w.showBanner(banners); };
        co_await kernel::onGui(self, show);
        co_await kernel::pause(kPauseMs);
        const QString versionFile = co_await net::getText(net::webFileUrl(webHost, QStringLiteral("/1/yhdbb.txt")));
        if (!versionFile.contains(kVersionMarkerKey)) continue;
        if (net::textAfterLast(versionFile, kVersionMarkerKey) == versionMarker) continue;
        // Once a new version is known the watch ends: the client is on its way out.
        kernel::postTo(self, [](VersionWatch& w) { Q_EMIT w.newVersionFound(); });
        co_return;
    }
}

}  // namespace app
