#pragma once

#include <atomic>
#include <memory>

#include "kernel/clock.h"

namespace kernel {

// A clock for tests and benchmarks: waits are divided by `divisor`, and `advance` moves "now" forward.
class TestClock : public Clock {
public:
    explicit TestClock(int divisor = 50) : divisor_(divisor) {}
    QDateTime now() const override { return QDateTime::currentDateTime().addSecs(offsetSeconds_.load()); }
    int realMs(int ms) const override { return divisor_ <= 0 ? 0 : ms / divisor_; }
    void advance(qint64 seconds) { offsetSeconds_ += seconds; }

private:
    int divisor_;
    std::atomic<qint64> offsetSeconds_{0};
};

// Installs a test clock as the process's clock and returns it (owned by the clock slot).
inline TestClock* installTestClock(int divisor = 50) {
    auto clock = std::make_unique<TestClock>(divisor);
    TestClock* installed = clock.get();
    setClock(std::move(clock));
    return installed;
}

}  // namespace kernel
