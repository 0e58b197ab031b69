#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

namespace ui {

// The requests that fill one list. Each start supersedes the requests before it: the later request's
// answer wins, and an earlier answer arriving late is dropped, so a list is never filled twice or mixed.
// The request runs on a worker; `done` runs on the GUI thread, only while `owner` still exists.
class LatestFetch {
public:
    void start(QObject* owner, const QString& url, std::function<void(const QString& body)> done);
    // Drops the answer of the request in flight, if any.
    void supersede();
    // A started request has not answered yet.
    bool pending() const { return state_->pending; }

private:
    // Read and written on the GUI thread only; workers merely carry it back.
    struct State {
        quint64 generation = 0;
        bool pending = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace ui
