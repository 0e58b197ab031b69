#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <boost/asio/async_result.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "net/io_thread.h"

// The one way platform work runs: a workflow is a C++20 coroutine on the I/O thread that reads like its
// steps (co_await a request, co_await pause(ms)) and reports to GUI-thread objects through `onGui` or
// `postTo`. The GUI starts it through the `Tasks` of the object it reports to, with a value snapshot of
// what it needs; destroying or cancelling the `Tasks` cancels its pending request or pause at once.
namespace kernel {

template <typename T = void>
using Work = net::Awaitable<T>;

// Waits `ms` milliseconds (through the clock). Cancellable.
Work<void> pause(int ms);

namespace detail {
// A call carried to the GUI thread in an event of our own, so that the whole call is made before it is
// handed over (see `post`).
class GuiEvent : public QEvent {
public:
    GuiEvent();
    virtual void run() = 0;
};

template <typename Fn>
class GuiEventOf final : public GuiEvent {
public:
    explicit GuiEventOf(Fn fn) : fn_(std::move(fn)) {}
    void run() override { fn_(); }

private:
    Fn fn_;
};

// Hands `event` to the GUI thread, where it runs once, in the order of posting; without an application it
// is deleted unrun. Callable from any thread.
void post(GuiEvent* event);

// Sends `call` to the GUI thread; `call(true)` runs there, `call(false)` runs wherever the call is
// dropped (no application, or the queue destroyed at exit), so the awaiting workflow always resumes.
void sendToGui(std::function<void(bool onGui)> call);
}  // namespace detail

// Runs `fn(target)` later on the GUI thread, if `target` still exists then; returns at once. Calls posted
// from one thread run in the order they were posted.
template <typename T, typename Fn>
void postTo(QPointer<T> target, Fn fn) {
    auto call = [target = std::move(target), fn = std::move(fn)]() mutable {
        if (target) fn(*target);
    };
    detail::post(new detail::GuiEventOf<decltype(call)>(std::move(call)));
}

// Runs every call already posted to the GUI thread now. GUI thread only.
void deliverPostedCalls();

// Runs `fn(target)` on the GUI thread and resumes the workflow on the I/O thread with its result. When
// `target` is gone the workflow ends there (asio's operation_aborted is thrown), so nothing is reported to
// an object that no longer exists.
// Name a lambda with captures before awaiting it (`const auto fill = [rows](T& t) {...};
// co_await onGui(target, fill);`): GCC 12 destroys the captures of a lambda written inside a co_await
// expression twice.
template <typename T, typename Fn>
auto onGui(QPointer<T> target, Fn fn) -> Work<std::invoke_result_t<Fn, T&>> {
    using R = std::invoke_result_t<Fn, T&>;
    using Result = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;
    auto initiate = [target = std::move(target), fn = std::move(fn)](auto handler) mutable {
        auto shared = std::make_shared<decltype(handler)>(std::move(handler));
        detail::sendToGui([target, fn = std::move(fn), shared](bool onGuiThread) mutable {
            auto result = std::make_shared<Result>();
            if (onGuiThread && target) {
                if constexpr (std::is_void_v<R>) {
                    fn(*target);
                    *result = true;
                } else {
                    result->emplace(fn(*target));
                }
            }
            boost::asio::post(net::io(), [shared, result]() mutable {
                const bool ran = static_cast<bool>(*result);
                const boost::system::error_code ec =
                    ran ? boost::system::error_code() : boost::asio::error::operation_aborted;
                if constexpr (std::is_void_v<R>) {
                    (*shared)(ec);
                } else {
                    (*shared)(ec, ran ? std::move(**result) : R{});
                }
            });
        });
    };
    if constexpr (std::is_void_v<R>) {
        co_await boost::asio::async_initiate<decltype(boost::asio::use_awaitable),
                                             void(boost::system::error_code)>(std::move(initiate),
                                                                              boost::asio::use_awaitable);
    } else {
        co_return co_await boost::asio::async_initiate<decltype(boost::asio::use_awaitable),
                                                       void(boost::system::error_code, R)>(
            std::move(initiate), boost::asio::use_awaitable);
    }
}

// Awaits `answer` (another thread's, such as the rental journal's) and hands its value to
// `then(target, value)` on the GUI thread, unless `target` is gone by then. Start it through the target's
// Tasks: `tasks_.start(kernel::answerTo(journal.recentSms(user, 20), QPointer(this), &Box::show))`.
template <typename T, typename V, typename Fn>
Work<void> answerTo(Work<V> answer, QPointer<T> target, Fn then) {
    V value = co_await std::move(answer);
    const auto hand = [value = std::move(value), then = std::move(then)](T& t) { std::invoke(then, t, value); };
    co_await onGui(target, hand);
}

// The workflows of one GUI-thread object. Each runs on the I/O thread; `done` runs on the GUI thread when
// it has ended (finished, failed or cancelled), while the owner exists. Destroying the Tasks cancels them
// all. GUI thread only.
class Tasks {
public:
    explicit Tasks(QObject* owner);
    ~Tasks();
    Tasks(const Tasks&) = delete;
    Tasks& operator=(const Tasks&) = delete;

    void start(Work<void> work, std::function<void()> done = {});
    // An endless workflow (a poller, a refresher): the same, but not counted by runningTasks().
    void startLoop(Work<void> work, std::function<void()> done = {});
    // Cancels every running workflow: its pending request or pause ends at once; a request made `uncut`
    // runs to its answer first.
    void cancelAll();
    int running() const;
    // Runs `then` on the GUI thread once no workflow of these Tasks runs (at once if none does).
    void whenIdle(std::function<void()> then);

    // How a workflow of these Tasks starts another beside itself from the I/O thread (a poller's fetch
    // of one row): the work goes to the GUI thread and starts there as a loop of these Tasks, cancelled
    // with them; it is dropped unstarted when the Tasks are gone by then. Callable from any thread.
    using Starter = std::function<void(Work<void>)>;
    Starter starter() const;

private:
    struct State;
    static void launch(const std::shared_ptr<State>& state, Work<void> work, std::function<void()> done,
                       bool counted);
    std::shared_ptr<State> state_;
};

// One-off workflows running in the whole process; tests wait for none.
int runningTasks();

}  // namespace kernel
