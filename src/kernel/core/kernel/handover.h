#pragma once

#include <boost/asio/async_result.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "kernel/tasks.h"

namespace kernel {

// A value that a thread of its own (the rental journal's) hands over once, awaited by a workflow on the
// I/O thread: how such a thread answers in the one way work is awaited. The giving side calls `give`
// from any thread, at most once counting (later calls are dropped); the workflow co_awaits `awaited`,
// before or after the value came, and always resumes on the I/O thread.
template <typename T>
class Handover {
public:
    void give(T value) {
        std::function<void(T)> waiter;
        {
            std::lock_guard lock(mutex_);
            if (given_) return;
            given_ = true;
            if (waiter_)
                waiter = std::move(waiter_);
            else
                value_.emplace(std::move(value));
        }
        if (waiter) waiter(std::move(value));
    }

    // Resumes with the value once given; with `timeoutMs` >= 0, with `fallback` when that much time
    // passed first. Not cut by a cancellation: the other thread answers in its own time.
    static Work<T> awaited(std::shared_ptr<Handover> handover, int timeoutMs = -1, T fallback = T{}) {
        namespace asio = boost::asio;
        auto initiate = [handover, timeoutMs, fallback = std::move(fallback)](auto handler) mutable {
            auto shared = std::make_shared<decltype(handler)>(std::move(handler));
            std::shared_ptr<asio::steady_timer> timer;
            if (timeoutMs >= 0) {
                timer = std::make_shared<asio::steady_timer>(net::io(), std::chrono::milliseconds(timeoutMs));
                timer->async_wait([handover, timer, fallback](const boost::system::error_code& ec) {
                    if (!ec) handover->give(fallback);
                });
            }
            handover->whenGiven([shared, timer](T value) {
                // Never inline: the workflow resumes from the I/O thread's queue.
                net::postToIo([shared, timer, value = std::move(value)]() mutable {
                    if (timer) timer->cancel();
                    (*shared)(boost::system::error_code(), std::move(value));
                });
            });
        };
        co_return co_await asio::async_initiate<decltype(asio::use_awaitable), void(boost::system::error_code, T)>(
            std::move(initiate), asio::use_awaitable);
    }

private:
    void whenGiven(std::function<void(T)> waiter) {
        std::optional<T> value;
        {
            std::lock_guard lock(mutex_);
            if (value_)
                value = std::exchange(value_, std::nullopt);
            else
                waiter_ = std::move(waiter);
        }
        if (value) waiter(std::move(*value));
    }

    std::mutex mutex_;
    bool given_ = false;
    std::optional<T> value_;
    std::function<void(T)> waiter_;
};

}  // namespace kernel
