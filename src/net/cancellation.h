#pragma once

#include <atomic>

namespace net {

// While a scope lives on a thread, every transfer that thread makes ends within a fraction of a second
// once the flag turns true: a stopping background loop must not wait for a hanging host.
class CancelScope {
public:
    explicit CancelScope(const std::atomic<bool>* flag);
    ~CancelScope();
    CancelScope(const CancelScope&) = delete;
    CancelScope& operator=(const CancelScope&) = delete;

private:
    const std::atomic<bool>* previous_;
};

// True when the calling thread's current scope asks its transfers to end.
bool transferCancelled();

}  // namespace net
