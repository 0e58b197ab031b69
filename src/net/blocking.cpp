/*
 * Lets a plain thread call the coroutine requests and block for their result. Each call starts its
 * work on the I/O context, waits on a future and meanwhile polls the calling thread for
 * cancellation. It must not be called on the I/O thread, which would then wait for work only it
 * can run.
 */
#include "net/blocking.h"

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>

#include <chrono>
#include <future>
#include <memory>

#include "net/cancellation.h"

namespace net::blocking {
namespace {

template <typename T>
T waitFor(Awaitable<T> work, T cancelled) {
    // Shared with the completion handler, so the promise stays alive until set_value has returned,
    // even if the waiter wakes first.
    auto promise = std::make_shared<std::promise<T>>();
    std::future<T> future = promise->get_future();
    auto signal = std::make_shared<asio::cancellation_signal>();
    // The signal is connected and emitted on the I/O thread only, as it is not safe to share
    // between threads.
    asio::post(io(), [work = std::move(work), promise, signal]() mutable {
        asio::co_spawn(io(), std::move(work),
                       asio::bind_cancellation_slot(signal->slot(), [promise, signal](std::exception_ptr e, T value) {
                           signal->slot().clear();
                           if (e)
                               promise->set_exception(e);
                           else
                               promise->set_value(std::move(value));
                       }));
    });
    bool cancelSent = false;
    // A cancellation is noticed within about 40 ms and sent once. The loop then still waits for
    // the work to end, so the caller's arguments outlive the work that refers to them.
    while (future.wait_for(std::chrono::milliseconds(40)) != std::future_status::ready) {
        if (!cancelSent && transferCancelled()) {
            cancelSent = true;
            asio::post(io(), [signal] { signal->emit(asio::cancellation_type::terminal); });
        }
    }
    try {
        return future.get();
    } catch (...) {
        // Any exception from the work, not just a cancellation, becomes the prepared value, so
        // callers see no throw from here.
        return cancelled;
    }
}

template <typename Fn>
auto run(Fn makeWork) {
    using T = typename decltype(makeWork())::value_type;
    // The two answer types can carry the reason; text and bytes simply come back empty.
    T cancelled{};
    if constexpr (std::is_same_v<T, TextAnswer> || std::is_same_v<T, FetchAnswer>)
        cancelled.failure = TransferFailure::Cancelled;
    return waitFor<T>(makeWork(), cancelled);
}

}  // namespace

TransferResult wait(Awaitable<TransferResult> work) {
    TransferResult cancelled;
    cancelled.failure = TransferFailure::Cancelled;
    return waitFor<TransferResult>(std::move(work), cancelled);
}

TextAnswer getAnswer(const QString& url, int timeoutMs) {
    return run([&] { return net::getAnswer(url, timeoutMs); });
}

QString getText(const QString& url, int timeoutMs) {
    return run([&] { return net::getText(url, timeoutMs); });
}

QString getUtf8Text(const QString& url) {
    return run([&] { return net::getUtf8Text(url); });
}

FetchAnswer fetchAnswer(const QString& url, int timeoutSeconds, const FetchOptions& options) {
    return run([&] { return net::fetchAnswer(url, timeoutSeconds, options); });
}

QByteArray fetchUrl(const QString& url, int timeoutSeconds, const FetchOptions& options) {
    return run([&] { return net::fetchUrl(url, timeoutSeconds, options); });
}

}  // namespace net::blocking
