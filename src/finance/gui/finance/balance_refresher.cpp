#include "finance/balance_refresher.h"

#include <QRandomGenerator>

#include "finance/balance_wire.h"
#include "net/http_request.h"

namespace finance {
namespace {
kernel::Work<void> refreshBalances(QString url, QPointer<kernel::AccountDisplay> display) {
    for (;;) {
        const QString answer = co_await net::getText(url);
        if (const std::optional<Balances> balances = parseBalances(answer)) {
            kernel::postTo(display, [b = *balances](kernel::AccountDisplay& d) {
                d.setBalances(b.balance, b.inviteBalance);
            });
        }
        co_await kernel::pause(QRandomGenerator::global()->bounded(5000, 12001));
    }
}
}  // namespace

BalanceRefresher::BalanceRefresher(kernel::PlatformAccess access, kernel::AccountDisplay* display,
                                   QObject* parent)
    : QObject(parent), access_(std::move(access)), display_(display) {}

void BalanceRefresher::start() {
    if (started_) return;
    started_ = true;
    const quint64 generation = ++generation_;
    tasks_.startLoop(refreshBalances(access_.url(net::Api::Balances), display_), [this, generation] {
        if (generation == generation_) started_ = false;
    });
}

void BalanceRefresher::refreshNow() {
    if (!started_) return;
    // The pause or request in flight ends; the loop starts again with its request.
    stop();
    start();
}

void BalanceRefresher::stop() {
    tasks_.cancelAll();
    started_ = false;
    ++generation_;
}

}  // namespace finance
