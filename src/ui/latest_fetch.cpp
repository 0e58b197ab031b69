#include "net/blocking.h"
#include "ui/latest_fetch.h"

#include <QCoreApplication>

#include "kernel/workers.h"
#include "net/http_request.h"

namespace ui {

void LatestFetch::start(QObject* owner, const QString& url, std::function<void(const QString&)> done) {
    const quint64 generation = ++state_->generation;
    state_->pending = true;
    kernel::startWorker([url, generation, state = state_, owner = QPointer<QObject>(owner),
                         done = std::move(done)]() mutable {
        const QString body = net::blocking::getText(url);
        // Delivered through the application object, which outlives every window; the owner is checked
        // on the GUI thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [body, generation, state = std::move(state), owner = std::move(owner), done = std::move(done)] {
                if (!owner || state->generation != generation) return;
                state->pending = false;
                done(body);
            },
            Qt::QueuedConnection);
    });
}

void LatestFetch::supersede() {
    ++state_->generation;
    state_->pending = false;
}

}  // namespace ui
