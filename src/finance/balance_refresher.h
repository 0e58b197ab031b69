#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "kernel/account_display.h"
#include "kernel/platform_access.h"

namespace kernel {
class LoopWorker;
}

namespace finance {

// Keeps the two balances current: one request, then a random 5–12 s pause. The answer is posted to
// the account figures, which the status bar follows.
class BalanceRefresher : public QObject {
    Q_OBJECT
public:
    BalanceRefresher(kernel::PlatformAccess access, kernel::AccountDisplay* display, QObject* parent);
    ~BalanceRefresher() override;
    void start();
    void stop();

private:
    void pass(kernel::LoopWorker& worker);
    const kernel::PlatformAccess access_;
    const QPointer<kernel::AccountDisplay> display_;
    std::unique_ptr<kernel::LoopWorker> worker_;
};

}  // namespace finance
