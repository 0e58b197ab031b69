#include "ui/latest_fetch.h"

#include "net/http_request.h"

namespace ui {
namespace {
kernel::Work<void> fetchInto(QString url, std::shared_ptr<QString> body) {
    *body = co_await net::getText(url);
}
}  // namespace

void LatestFetch::start(const QString& url, std::function<void(const QString&)> done) {
    const quint64 generation = ++state_->generation;
    state_->pending = true;
    auto body = std::make_shared<QString>();
    // `done` of the Tasks runs on the GUI thread after the workflow has ended, however it ended; the
    // generation decides whether this answer is still the one that counts.
    tasks_.start(fetchInto(url, body), [state = state_, generation, body, done = std::move(done)] {
        if (state->generation != generation) return;
        state->pending = false;
        done(*body);
    });
}

void LatestFetch::supersede() {
    ++state_->generation;
    state_->pending = false;
}

}  // namespace ui
