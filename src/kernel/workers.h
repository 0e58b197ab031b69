#pragma once

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace kernel {

// Handles events (on the GUI thread) until `done` or `timeoutMs` passed.
void pumpUntil(const std::function<bool()>& done, int timeoutMs);
// Starts a one-off worker for a handler (renting, release-all, searches…) and returns at once.
void startWorker(std::function<void()> work);

// Number of one-off workers still running; tests wait for zero while events keep flowing.
int runningWorkers();
// Pumps events until every one-off worker has finished or `timeoutMs` passed, then delivers what they
// posted; returns whether they did.
bool waitForWorkers(int timeoutMs = 30000);

// An endless background loop (pollers, refreshers) on a thread of its own, with a clear end: stop()
// asks the loop to finish, which also cuts its request in flight, and waits a bounded time while events
// keep flowing. A pass that is still busy after that is left to end on its own; the loop's state lives as
// long as its thread, so nothing it touches of the worker goes away under it.
class LoopWorker {
public:
    explicit LoopWorker(std::function<void(LoopWorker&)> pass);
    ~LoopWorker();
    LoopWorker(const LoopWorker&) = delete;
    LoopWorker& operator=(const LoopWorker&) = delete;

    void start();
    void stop();
    bool stopping() const;
    bool running() const;
    // Waits `ms` (through the clock); returns false as soon as a stop is requested.
    bool sleep(int ms);

    // How long stop() waits for the loop once it has been asked to end.
    static constexpr int kStopGraceMs = 500;

private:
    struct Shared;
    explicit LoopWorker(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
    QThread* thread_ = nullptr;  // only the owning handle has one
};

}  // namespace kernel
