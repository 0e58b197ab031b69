#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

namespace ui {
class MainWindow;
}

namespace kernel {
class LoopWorker;
}

namespace finance {

// Keeps the two balances of the status bar current: one request, then a random 5–12 s pause.
class BalanceRefresher : public QObject {
    Q_OBJECT
public:
    explicit BalanceRefresher(ui::MainWindow* window);
    ~BalanceRefresher() override;
    void start();
    void stop();

private:
    void pass(kernel::LoopWorker& worker);
    QPointer<ui::MainWindow> window_;
    std::unique_ptr<kernel::LoopWorker> worker_;
};

}  // namespace finance
