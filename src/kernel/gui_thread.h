#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <type_traits>
#include <utility>

namespace kernel {

inline bool onGuiThread() {
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Runs `fn` on the GUI thread and returns its result: directly when already there, otherwise blocking
// the calling worker until the GUI thread has run it. The GUI thread never waits for a worker, so this
// cannot deadlock.
template <typename Fn>
auto onGui(Fn&& fn) -> std::invoke_result_t<Fn> {
    using R = std::invoke_result_t<Fn>;
    if (onGuiThread() || !QCoreApplication::instance()) return fn();
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<Fn>(fn),
                                  Qt::BlockingQueuedConnection);
    } else {
        R result{};
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { result = fn(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

}  // namespace kernel
