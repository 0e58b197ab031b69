#pragma once

#include <QCoreApplication>
#include <QThread>

namespace kernel {

// True on the thread of the application object, the one thread that touches widgets.
inline bool onGuiThread() {
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace kernel
