#include "net/io_thread.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/system/system_error.hpp>

#include <boost/asio/post.hpp>

#include <cstdio>
#include <mutex>
#include <thread>

namespace net {
namespace {

// Constant-initialized, so they outlive the I/O thread's static: a thread of its own posting late finds
// the door shut instead of a destroyed context.
std::mutex ioDoorMutex;
bool ioDoorShut = false;

struct IoThread {
    asio::io_context context{1};
    asio::executor_work_guard<asio::io_context::executor_type> guard{context.get_executor()};
    std::thread thread{[this] { run(); }};

    void run() {
        for (;;) {
            try {
                context.run();
                return;
            } catch (const std::exception& e) {
                // A workflow's own failure reaches its completion handler; this is only a last guard.
                std::fprintf(stderr, "I/O thread: %s\n", e.what());
            }
        }
    }

    // The process is ending: the coroutines still suspended are destroyed with the context, after the
    // thread has stopped, so none runs again.
    ~IoThread() {
        {
            const std::lock_guard lock(ioDoorMutex);
            ioDoorShut = true;
        }
        guard.reset();
        context.stop();
        if (thread.joinable()) thread.join();
    }
};

IoThread& ioThread() {
    static IoThread instance;
    return instance;
}

}  // namespace

asio::io_context& io() {
    return ioThread().context;
}

bool postToIo(std::function<void()> fn) {
    const std::lock_guard lock(ioDoorMutex);
    if (ioDoorShut) return false;
    asio::post(io(), std::move(fn));
    return true;
}

bool isCancellation(std::exception_ptr error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const boost::system::system_error& e) {
        return e.code() == asio::error::operation_aborted;
    } catch (...) {
        return false;
    }
}

}  // namespace net
