#pragma once

#include <QDateTime>
#include <atomic>
#include <memory>

namespace kernel {

// Every wait and time limit of the client goes through this clock, so tests can shorten waits and move
// "now" forward without sleeping through ten-minute limits.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    // How long a wait of `ms` milliseconds really lasts.
    virtual int realMs(int ms) const { return ms; }
};

Clock& clock();
// Replaces the process-wide clock (tests only); nullptr restores the real one.
void setClock(std::unique_ptr<Clock> replacement);

// A clock for tests: waits are divided by `divisor`, and `advance` moves "now" forward.
class TestClock : public Clock {
public:
    explicit TestClock(int divisor = 50) : divisor_(divisor) {}
    QDateTime now() const override;
    int realMs(int ms) const override { return divisor_ <= 0 ? 0 : ms / divisor_; }
    void advance(qint64 seconds);

private:
    int divisor_;
    std::atomic<qint64> offsetSeconds_{0};
};

}  // namespace kernel
