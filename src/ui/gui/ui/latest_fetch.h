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
    // Drops the answer of the request in flight, if any.
    void supersede();
    // A started request has not answered yet.
    bool pending() const { return state_->pending; }

private:
    struct State {
        quint64 generation = 0;
        bool pending = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    kernel::Tasks tasks_;
};

}  // namespace ui
