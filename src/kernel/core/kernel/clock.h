#pragma once

#include <QDateTime>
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

}  // namespace kernel
