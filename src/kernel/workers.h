#pragma once

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace kernel {

// Starts a one-off worker for a handler (renting, release-all, searches…) and returns at once.
void startWorker(std::function<void()> work);

// Number of one-off workers still running; tests wait for zero while events keep flowing.
int runningWorkers();
// Pumps events until every one-off worker has finished or `timeoutMs` passed, then delivers what they
// posted; returns whether they did.
bool waitForWorkers(int timeoutMs = 30000);

// An endless background loop (pollers, refreshers) on a thread of its own, with a clear end: stop()
// asks the loop to finish and waits for it while events keep flowing, so a loop blocked on a GUI call
// still completes.
class LoopWorker {
public:
    explicit LoopWorker(std::function<void(LoopWorker&)> pass);
    ~LoopWorker();
    LoopWorker(const LoopWorker&) = delete;
    LoopWorker& operator=(const LoopWorker&) = delete;

    void start();
    void stop();
    bool stopping() const { return stopping_; }
    bool running() const;
    // Waits `ms` (through the clock); returns false as soon as a stop is requested.
    bool sleep(int ms);

private:
    std::function<void(LoopWorker&)> pass_;
    QThread* thread_ = nullptr;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
};

}  // namespace kernel
