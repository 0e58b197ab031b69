#include "net/blocking.h"
#include "finance/balance_refresher.h"

#include "finance/balance_reply.h"

#include <QRandomGenerator>

#include "kernel/gui_thread.h"
#include "kernel/tasks.h"
#include "kernel/workers.h"
#include "net/http_request.h"

namespace finance {

BalanceRefresher::BalanceRefresher(kernel::PlatformAccess access, kernel::AccountDisplay* display,
                                   QObject* parent)
    : QObject(parent),
      access_(std::move(access)),
      display_(display),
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
    const QString answer = net::blocking::getText(access_.url(net::Api::Balances));
    if (const std::optional<Balances> balances = parseBalances(answer)) {
        kernel::postTo(display_, [b = *balances](kernel::AccountDisplay& d) {
            d.setBalances(b.balance, b.inviteBalance);
        });
    }
    worker.sleep(QRandomGenerator::global()->bounded(5000, 12001));
}

}  // namespace finance
