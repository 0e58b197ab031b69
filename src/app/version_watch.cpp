#include "net/blocking.h"
#include "app/version_watch.h"

#include <QLabel>

#include "kernel/workers.h"
#include "net/api_url.h"
#include "net/http_request.h"
#include "net/text_routines.h"
#include "ui/main_window.h"
#include "ui/message_box.h"

namespace app {

namespace {
constexpr int kPauseMs = 5000;
const QString kVersionMarkerKey = QStringLiteral("bh:");
}  // namespace

// `index` counts from 1 and must not be lower. For "a|b", index 1 gives "a" and 2 gives "b" with
// next index 3; 3 is past the end, so it wraps to "a" and next index 2.
BannerStep nextBanner(const QString& bannerFile, int index) {
    if (bannerFile.isEmpty()) return {QString(), index};
    const QStringList items = bannerFile.split(QLatin1Char('|'));
    if (items.size() < index) index = 1;
    return {items[index - 1], index + 1};
}

VersionWatch::VersionWatch(ui::MainWindow* window, QString webHost, QString versionMarker,
                           std::function<void()> endForNewVersion)
    : QObject(window),
      window_(window),
      webHost_(std::move(webHost)),
      versionMarker_(std::move(versionMarker)),
      endForNewVersion_(std::move(endForNewVersion)),
      worker_(std::make_unique<kernel::LoopWorker>([this](kernel::LoopWorker& w) { pass(w); })) {
    connect(this, &VersionWatch::bannerChanged, window, [window](const QString& text) {
        if (window->banner->text() != text) window->banner->setText(text);
    });
    connect(this, &VersionWatch::newVersionFound, this, &VersionWatch::endAfterMessage);
}

VersionWatch::~VersionWatch() {
    stop();
}

void VersionWatch::start() {
    worker_->start();
}

void VersionWatch::stop() {
    worker_->stop();
}

void VersionWatch::showNextBanner() {
    const BannerStep step =
        nextBanner(net::blocking::getText(net::webFileUrl(webHost_, QStringLiteral("/1/yonghuduanhengfuguanggao.txt"))),
                   bannerIndex_);
    if (step.text.isEmpty() && step.nextIndex == bannerIndex_) return;
    bannerIndex_ = step.nextIndex;
    Q_EMIT bannerChanged(step.text);
}

void VersionWatch::endAfterMessage() {
    ui::showMessage(QStringLiteral("软件已经有新版本，请重新下载最新版本！"));
    if (endForNewVersion_) endForNewVersion_();
}

void VersionWatch::pass(kernel::LoopWorker& worker) {
    if (ended_) {
        worker.sleep(60000);
        return;
    }
    if (!worker.sleep(kPauseMs)) return;
    showNextBanner();
    if (!worker.sleep(kPauseMs)) return;
    const QString versionFile = net::blocking::getText(net::webFileUrl(webHost_, QStringLiteral("/1/yhdbb.txt")));
    if (!versionFile.contains(kVersionMarkerKey)) return;
    if (net::textAfterLast(versionFile, kVersionMarkerKey) == versionMarker_) return;
    ended_ = true;
    Q_EMIT newVersionFound();
}

}  // namespace app
