#include "finance/balance_refresher.h"

#include "finance/balance_reply.h"

#include <QRandomGenerator>

#include "kernel/api.h"
#include "kernel/gui_thread.h"
#include "app/session.h"
#include "kernel/workers.h"
#include "net/http_request.h"
#include "net/text_routines.h"
#include "ui/main_window.h"

namespace finance {

BalanceRefresher::BalanceRefresher(ui::MainWindow* window)
    : QObject(window),
      window_(window),
      worker_(std::make_unique<kernel::LoopWorker>([this](kernel::LoopWorker& w) { pass(w); })) {}

BalanceRefresher::~BalanceRefresher() {
    stop();
}

void BalanceRefresher::start() {
    worker_->start();
}

void BalanceRefresher::stop() {
    worker_->stop();
}

void BalanceRefresher::pass(kernel::LoopWorker& worker) {
    const QString answer = net::getText(kernel::apiUrl(app::session().apiAddress85, QStringLiteral("/yh_gx/")));
    if (const std::optional<Balances> balances = parseBalances(answer)) {
        QPointer<ui::MainWindow> window = window_;
        kernel::onGui([&] {
            if (!window) return;
            window->setStatusCell(1, QStringLiteral("余额:") + balances->balance);
            window->setStatusCell(2, QStringLiteral("开发者/邀请余额:") + balances->inviteBalance);
        });
    }
    worker.sleep(QRandomGenerator::global()->bounded(5000, 12001));
}

}  // namespace finance
