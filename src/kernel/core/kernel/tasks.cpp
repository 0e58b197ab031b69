#include "kernel/tasks.h"

#include <QList>
#include <QThread>

#if defined(__SANITIZE_THREAD__)
#define LANQUE_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LANQUE_TSAN 1
#endif
#endif
#ifdef LANQUE_TSAN
#include <sanitizer/tsan_interface.h>
#endif

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>

#include "kernel/clock.h"

namespace kernel {
namespace asio = boost::asio;

namespace {
std::atomic<int> runningCount{0};

// Carries a call to the GUI thread; a call that never runs there is still made (with false) when the
// carrier is destroyed, so a workflow waiting for it always resumes. The carrier may be destroyed on
// another thread than the one that ran it (its event is deleted wherever Qt drops the queue); `ran`
// hands the run over with release and acquire, so that order does not rest on Qt's own reference
// counts alone, which the thread sanitizer cannot see into.
struct GuiCall {
    explicit GuiCall(std::function<void(bool)> f) : call(std::move(f)) {}
    GuiCall(const GuiCall&) = delete;
    GuiCall& operator=(const GuiCall&) = delete;
    ~GuiCall() {
        if (!ran.load(std::memory_order_acquire) && call) call(false);
    }
    void run() {
        auto f = std::move(call);
        call = nullptr;
        ran.store(true, std::memory_order_release);
        f(true);
    }
    std::function<void(bool)> call;
    std::atomic<bool> ran{false};
};

QEvent::Type guiEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Calls handed to the GUI thread travel through Qt's event queue, whose locks the thread sanitizer cannot
// see (the distribution's Qt is not built with it), so it would take a call's reads of what the posting
// thread wrote for races. These two marks tell it that everything before the post, the call itself
// included, happens before the call runs; they compile to nothing in every other build.
void handingToGui([[maybe_unused]] QEvent* event) {
#ifdef LANQUE_TSAN
    __tsan_release(event);
#endif
}

void takenOnGui([[maybe_unused]] QEvent* event) {
#ifdef LANQUE_TSAN
    __tsan_acquire(event);
#endif
}

// Receives the posted calls on the GUI thread. Made on first use from whichever thread and moved to the
// GUI thread at once; it lives as long as the process, so a late post never meets a destroyed receiver.
class GuiReceiver : public QObject {
public:
    bool event(QEvent* e) override {
        takenOnGui(e);  // before the event's own type is read
        if (e->type() != guiEventType()) return QObject::event(e);
        static_cast<detail::GuiEvent*>(e)->run();
        return true;
    }
};

#ifdef LANQUE_TSAN
// Every event is taken over before anything of ours reads it: application-wide event filters see a posted
// call before its receiver does. Qt calls this first thing for every event it delivers.
bool takeOverBeforeDelivery(void** data) {
    takenOnGui(static_cast<QEvent*>(data[1]));
    return false;
}
#endif

GuiReceiver& guiReceiver() {
    static GuiReceiver* const receiver = [] {
#ifdef LANQUE_TSAN
        QInternal::registerCallback(QInternal::EventNotifyCallback, takeOverBeforeDelivery);
#endif
        auto* made = new GuiReceiver;
        if (auto* app = QCoreApplication::instance()) made->moveToThread(app->thread());
        return made;
    }();
    return *receiver;
}

}  // namespace

namespace detail {

GuiEvent::GuiEvent() : QEvent(guiEventType()) {}

void post(GuiEvent* event) {
    if (!QCoreApplication::instance()) {
        delete event;
        return;
    }
    handingToGui(event);
    QCoreApplication::postEvent(&guiReceiver(), event);
}

void sendToGui(std::function<void(bool onGui)> call) {
    // The event holds the only reference: it ends on the GUI thread after the run, or with the queue.
    auto carrier = std::make_shared<GuiCall>(std::move(call));
    auto run = [carrier = std::move(carrier)] { carrier->run(); };
    post(new GuiEventOf<decltype(run)>(std::move(run)));
}

}  // namespace detail

void deliverPostedCalls() {
    QCoreApplication::sendPostedEvents(&guiReceiver(), guiEventType());
}

Work<void> pause(int ms) {
    const int real = clock().realMs(ms);
    asio::steady_timer timer(co_await asio::this_coro::executor);
    timer.expires_after(std::chrono::milliseconds(std::max(real, 0)));
    co_await timer.async_wait(asio::use_awaitable);
}

struct Tasks::State {
    QPointer<QObject> owner;
    quint64 nextId = 1;
    // Each running workflow's cancellation signal; the signals are used on the I/O thread only.
    std::map<quint64, std::shared_ptr<asio::cancellation_signal>> running;
    QList<std::function<void()>> idleCallbacks;

    void finished(quint64 id) {
        running.erase(id);
        if (!running.empty()) return;
        const QList<std::function<void()>> callbacks = std::exchange(idleCallbacks, {});
        for (const auto& callback : callbacks) callback();
    }
};

Tasks::Tasks(QObject* owner) : state_(std::make_shared<State>()) {
    state_->owner = owner;
    guiReceiver();  // made here, on the GUI thread, before any workflow can post
}

Tasks::~Tasks() {
    cancelAll();
    state_->idleCallbacks.clear();
}

void Tasks::start(Work<void> work, std::function<void()> done) {
    launch(state_, std::move(work), std::move(done), true);
}

void Tasks::startLoop(Work<void> work, std::function<void()> done) {
    launch(state_, std::move(work), std::move(done), false);
}

Tasks::Starter Tasks::starter() const {
    return [weak = std::weak_ptr<State>(state_)](Work<void> work) {
        // A std::function must be copyable; the work is not.
        auto held = std::make_shared<Work<void>>(std::move(work));
        detail::sendToGui([weak, held](bool onGuiThread) {
            const std::shared_ptr<State> state = weak.lock();
            if (onGuiThread && state) launch(state, std::move(*held), {}, false);
        });
    };
}

void Tasks::launch(const std::shared_ptr<State>& state, Work<void> work, std::function<void()> done,
                   bool counted) {
    const quint64 id = state->nextId++;
    auto signal = std::make_shared<asio::cancellation_signal>();
    state->running.emplace(id, signal);
    if (counted) ++runningCount;
    std::weak_ptr<State> weak = state;
    auto ended = [weak, id, signal, counted, done = std::move(done)](std::exception_ptr error) {
        // Nothing is left to cancel: a later cancelAll must not reach the ended workflow's state.
        signal->slot().clear();
        if (error && !net::isCancellation(error)) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "A workflow failed: %s\n", e.what());
            } catch (...) {
                std::fprintf(stderr, "A workflow failed.\n");
            }
        }
        detail::sendToGui([weak, id, counted, done](bool onGuiThread) {
            if (counted) --runningCount;
            if (!onGuiThread) return;
            const std::shared_ptr<State> state = weak.lock();
            if (!state) return;
            if (done && state->owner) done();
            state->finished(id);
        });
    };
    // The workflow is started on the I/O thread, where its signal is also emitted: a cancellation
    // signal is not shared between threads.
    asio::post(net::io(), [work = std::move(work), signal, ended = std::move(ended)]() mutable {
        asio::co_spawn(net::io(), std::move(work), asio::bind_cancellation_slot(signal->slot(), std::move(ended)));
    });
}

void Tasks::cancelAll() {
    // Not a structured binding: clang 14 cannot capture one (the fuzz build).
    for (const auto& entry : state_->running) {
        asio::post(net::io(), [signal = entry.second] { signal->emit(asio::cancellation_type::terminal); });
    }
}

int Tasks::running() const {
    return static_cast<int>(state_->running.size());
}

void Tasks::whenIdle(std::function<void()> then) {
    if (state_->running.empty()) {
        then();
        return;
    }
    state_->idleCallbacks.append(std::move(then));
}

int runningTasks() {
    return runningCount;
}

}  // namespace kernel
