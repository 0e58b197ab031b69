#include "ui/latest_fetch.h"

#include "net/http_request.h"

namespace ui {
namespace {
kernel::Work<void> fetchAndRead(QString url, std::function<void(const QString&)> read) {
    const QString body = co_await net::getText(url);
    read(body);
}
}  // namespace

void LatestFetch::start(const QString& url, std::function<void(const QString&)> done) {
    start<QString>(url, [](const QString& body) { return body; }, std::move(done));
}

void LatestFetch::startReading(const QString& url, std::function<void(const QString&)> readOnIo,
                               std::function<void()> done) {
    const quint64 generation = ++state_->generation;
    state_->pending = true;
    // `done` of the Tasks runs on the GUI thread after the workflow has ended, however it ended; the
    // generation decides whether this answer is still the one that counts.
    tasks_.start(fetchAndRead(url, std::move(readOnIo)), [state = state_, generation, done = std::move(done)] {
        if (state->generation != generation) return;
        state->pending = false;
        done();
    });
}

}  // namespace ui
