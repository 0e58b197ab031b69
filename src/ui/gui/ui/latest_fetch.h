#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "kernel/tasks.h"

namespace ui {

// The requests that fill one list. Each start supersedes the requests before it: the later request's
// answer wins, and an earlier answer arriving late is dropped, so a list is never filled twice or mixed.
// The request is a workflow of the owner's; `done` runs on the GUI thread, only while the owner exists.
// A superseded request still runs to its answer (the platform may count it); only its answer is dropped.
// GUI thread only.
class LatestFetch {
public:
    explicit LatestFetch(QObject* owner) : tasks_(owner) {}

    void start(const QString& url, std::function<void(const QString& body)> done);
    // The same, the answer read by `read` on the I/O thread first (a pure reader: no widget, no list), so
    // even a huge answer costs the window only `done` with what was read.
    template <typename T>
    void start(const QString& url, std::function<T(const QString& body)> read, std::function<void(const T&)> done) {
        auto result = std::make_shared<T>();
        startReading(
            url, [result, read = std::move(read)](const QString& body) { *result = read(body); },
            [result, done = std::move(done)] { done(*result); });
    }
    // A started request has not answered yet.
    bool pending() const { return state_->pending; }

private:
    void startReading(const QString& url, std::function<void(const QString& body)> readOnIo,
                      std::function<void()> done);
    struct State {
        quint64 generation = 0;
        bool pending = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    kernel::Tasks tasks_;
};

}  // namespace ui
