#pragma once

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>

#include <future>
#include <memory>

#include "net/io_thread.h"

// Runs a workflow on the client's I/O thread and waits for its end: tests call requests and workflows
// from their own thread this way.
template <typename T>
T runToEnd(net::Awaitable<T> work) {
    auto promise = std::make_shared<std::promise<T>>();
    std::future<T> future = promise->get_future();
    boost::asio::post(net::io(), [work = std::move(work), promise]() mutable {
        boost::asio::co_spawn(net::io(), std::move(work), [promise](std::exception_ptr e, T value) {
            if (e)
                promise->set_exception(e);
            else
                promise->set_value(std::move(value));
        });
    });
    return future.get();
}

inline void runToEnd(net::Awaitable<void> work) {
    auto promise = std::make_shared<std::promise<void>>();
    std::future<void> future = promise->get_future();
    boost::asio::post(net::io(), [work = std::move(work), promise]() mutable {
        boost::asio::co_spawn(net::io(), std::move(work), [promise](std::exception_ptr e) {
            if (e)
                promise->set_exception(e);
            else
                promise->set_value();
        });
    });
    future.get();
}
