/*
 * Runs background work in two forms: one-off jobs on a counted pool, and repeating loops that each
 * own a thread. Waiting is done by polling in pumpUntil, which keeps events flowing on the GUI
 * thread. A loop's handle and its thread share one state object holding the pass, the stop flag
 * and the condition variable that ends a sleep early.
 */
#include "kernel/workers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThreadPool>

#include "kernel/clock.h"
#include "kernel/gui_thread.h"
#include "kernel/tasks.h"
#include "net/cancellation.h"

namespace kernel {
namespace {
std::atomic<int> running{0};

QThreadPool& workerPool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(64);
        return p;
    }();
    return *pool;
}
}  // namespace

void pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        if (onGuiThread()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

void startWorker(std::function<void()> work) {
    // Counted before queueing, so a waiter cannot see zero while the job is still waiting for a
    // pool thread.
    ++running;
    workerPool().start([work = std::move(work)] {
        work();
        --running;
    });
}

int runningWorkers() {
    return running;
}

bool waitForWorkers(int timeoutMs) {
    pumpUntil([] { return running == 0 && runningTasks() == 0; }, timeoutMs);
    // What the workers posted last (their results) is delivered before the caller looks.
    if (onGuiThread()) QCoreApplication::processEvents();
    // Counted again because the events just handled may have started new work.
    return running == 0 && runningTasks() == 0;
}

struct LoopWorker::Shared {
    std::function<void(LoopWorker&)> pass;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::condition_variable wake;
};

LoopWorker::LoopWorker(std::function<void(LoopWorker&)> pass) : shared_(std::make_shared<Shared>()) {
    shared_->pass = std::move(pass);
}

LoopWorker::LoopWorker(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

LoopWorker::~LoopWorker() {
    stop();
}

void LoopWorker::start() {
    if (thread_) return;
    shared_->stopping = false;
    // The thread captures the shared state and not the handle, since it may outlive the handle.
    thread_ = QThread::create([shared = shared_] {
        // The loop's requests end as soon as it is asked to stop.
        net::CancelScope cancel(&shared->stopping);
        // This second handle gives the pass access to sleep() and stopping(). It has no thread, so
        // its destructor's stop() returns at once.
        LoopWorker self(shared);
        while (!shared->stopping) shared->pass(self);
    });
    thread_->start();
}

bool LoopWorker::stopping() const {
    return shared_->stopping;
}

bool LoopWorker::running() const {
    return thread_ && thread_->isRunning();
}

void LoopWorker::stop() {
    if (!thread_ || shared_->stopping) return;  // a stop already under way finishes the job
    {
        // Setting the flag under the mutex keeps sleep() from testing it, missing the notification
        // and then waiting its full time.
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
    }
    shared_->wake.notify_all();
    QThread* thread = thread_;
    pumpUntil([thread] { return thread->isFinished(); }, kStopGraceMs);
    thread_ = nullptr;
    if (thread->isFinished()) {
        // isFinished() can turn true just before the system thread has ended, so it is joined
        // before the object is deleted.
        thread->wait();
        delete thread;
        return;
    }
    // Still inside a pass (a store lock, a slow disk): never block the GUI thread for it.
    qWarning("A background loop did not end within %d ms; it finishes on its own.", kStopGraceMs);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
}

bool LoopWorker::sleep(int ms) {
    const int real = clock().realMs(ms);
    std::unique_lock lock(shared_->mutex);
    // The predicate covers spurious wake-ups and a stop made before the wait began. With a real
    // time of zero, only the flag is read.
    if (real > 0)
        shared_->wake.wait_for(lock, std::chrono::milliseconds(real),
                               [this] { return shared_->stopping.load(); });
    return !shared_->stopping;
}

}  // namespace kernel
