#include "app/version_watch.h"

#include <QLabel>

#include "kernel/api.h"
#include "kernel/gui_thread.h"
#include "app/session.h"
#include "kernel/workers.h"
#include "net/http_request.h"
#include "net/text_routines.h"
#include "ui/main_window.h"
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

VersionWatch::VersionWatch(ui::MainWindow* window, std::function<void()> endForNewVersion)
    : QObject(window),
      window_(window),
      endForNewVersion_(std::move(endForNewVersion)),
      worker_(std::make_unique<kernel::LoopWorker>([this](kernel::LoopWorker& w) { pass(w); })) {}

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
        nextBanner(net::getText(kernel::webUrl(QStringLiteral("/1/yonghuduanhengfuguanggao.txt"))), bannerIndex_);
    if (step.text.isEmpty() && step.nextIndex == bannerIndex_) return;
    bannerIndex_ = step.nextIndex;
    QPointer<ui::MainWindow> window = window_;
    kernel::onGui([&] {
        if (window && window->banner->text() != step.text) window->banner->setText(step.text);
    });
}

void VersionWatch::pass(kernel::LoopWorker& worker) {
    if (ended_) {
        worker.sleep(60000);
        return;
    }
    if (!worker.sleep(kPauseMs)) return;
    showNextBanner();
    if (!worker.sleep(kPauseMs)) return;
    const QString versionFile = net::getText(kernel::webUrl(QStringLiteral("/1/yhdbb.txt")));
    if (!versionFile.contains(kVersionMarkerKey)) return;
    if (net::textAfterLast(versionFile, kVersionMarkerKey) == session().versionMarker) return;
    ui::showMessage(QStringLiteral("软件已经有新版本，请重新下载最新版本！"));
    ended_ = true;
    kernel::onGui([this] { endForNewVersion_(); });
}

}  // namespace app
