#include "finance/balance_refresher.h"

#include <QRandomGenerator>

#include "app/api.h"
#include "app/gui_thread.h"
#include "app/session.h"
#include "app/workers.h"
#include "net/http_request.h"
#include "net/text_routines.h"
#include "ui/main_window.h"

namespace finance {

BalanceRefresher::BalanceRefresher(ui::MainWindow* window)
    : QObject(window),
      window_(window),
      worker_(std::make_unique<app::LoopWorker>([this](app::LoopWorker& w) { pass(w); })) {}

BalanceRefresher::~BalanceRefresher() {
    stop();
}

void BalanceRefresher::start() {
    worker_->start();
}

void BalanceRefresher::stop() {
    worker_->stop();
}

void BalanceRefresher::pass(app::LoopWorker& worker) {
    const QString answer = net::getText(app::apiUrl(app::session().apiAddress85, QStringLiteral("/yh_gx/")));
    const QStringList parts = answer.split(QLatin1Char('|'));
    if (!answer.isEmpty() && parts.size() >= 2) {
        QPointer<ui::MainWindow> window = window_;
        app::onGui([&] {
            if (!window) return;
            window->setStatusCell(1, QStringLiteral("余额:") + parts[0]);
            window->setStatusCell(2, QStringLiteral("开发者/邀请余额:") + parts[1]);
        });
    }
    worker.sleep(QRandomGenerator::global()->bounded(5000, 12001));
}

}  // namespace finance
