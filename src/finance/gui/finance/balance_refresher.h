#pragma once

#include <QObject>
#include <QPointer>

#include "kernel/account_display.h"
#include "kernel/platform_access.h"
#include "kernel/tasks.h"

namespace finance {

// Keeps the two balances current: one request, then a random 5–12 s pause, as a loop workflow. The
// answer is posted to the account figures, which the status bar follows. stop() cuts the request or
// pause in flight.
class BalanceRefresher : public QObject {
    Q_OBJECT
public:
    BalanceRefresher(kernel::PlatformAccess access, kernel::AccountDisplay* display, QObject* parent);
    // Starts the loop unless it runs.
    void start();
    void stop();
    // Asks at once (a rent just charged the balance), then goes on pausing as before; nothing while
    // stopped.
    void refreshNow();

private:
    const kernel::PlatformAccess access_;
    const QPointer<kernel::AccountDisplay> display_;
    kernel::Tasks tasks_{this};
    bool started_ = false;
    quint64 generation_ = 0;  // the loop started last
};

}  // namespace finance
