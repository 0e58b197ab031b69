#include "net/io_thread.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/system/system_error.hpp>

#include <cstdio>
#include <thread>

namespace net {
namespace {

struct IoThread {
    asio::io_context context{1};
    asio::executor_work_guard<asio::io_context::executor_type> guard{context.get_executor()};
    std::thread thread{[this] { run(); }};
    std::thread::id id = thread.get_id();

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

bool onIoThread() {
    return std::this_thread::get_id() == ioThread().id;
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
