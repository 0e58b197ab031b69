#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>

#include <functional>

// The client's one I/O thread. Every request, pause and platform workflow runs there as a C++20
// coroutine; no other thread waits on the network.
namespace net {

namespace asio = boost::asio;

template <typename T = void>
using Awaitable = asio::awaitable<T>;

// The I/O context; its thread starts at the first call and runs until the process ends.
asio::io_context& io();

// Runs `fn` on the I/O thread, posted from any thread (one that works on its own, such as a name
// look-up); false, and `fn` dropped, once the process is ending and the I/O thread is gone.
bool postToIo(std::function<void()> fn);

// True when `error` is how a cancelled operation ends (a workflow that was asked to stop).
bool isCancellation(std::exception_ptr error);

}  // namespace net
