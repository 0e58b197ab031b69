#include "kernel/workers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThreadPool>

#include "kernel/clock.h"
#include "kernel/gui_thread.h"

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

void pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        if (onGuiThread()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}
}  // namespace

void startWorker(std::function<void()> work) {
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
    pumpUntil([] { return running == 0; }, timeoutMs);
    // What the workers posted last (their results) is delivered before the caller looks.
    if (onGuiThread()) QCoreApplication::processEvents();
    return running == 0;
}

LoopWorker::LoopWorker(std::function<void(LoopWorker&)> pass) : pass_(std::move(pass)) {}

LoopWorker::~LoopWorker() {
    stop();
}

void LoopWorker::start() {
    if (thread_) return;
    stopping_ = false;
    thread_ = QThread::create([this] {
        while (!stopping_) pass_(*this);
    });
    thread_->start();
}

bool LoopWorker::running() const {
    return thread_ && thread_->isRunning();
}

void LoopWorker::stop() {
    if (!thread_ || stopping_) return;  // a stop already under way finishes the job
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    pumpUntil([this] { return thread_->isFinished(); }, 60000);
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
}

bool LoopWorker::sleep(int ms) {
    const int real = clock().realMs(ms);
    std::unique_lock lock(mutex_);
    if (real > 0) wake_.wait_for(lock, std::chrono::milliseconds(real), [this] { return stopping_.load(); });
    return !stopping_;
}

}  // namespace kernel
