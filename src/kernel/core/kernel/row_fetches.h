#pragma once

#include <QtGlobal>

#include <memory>

#include "kernel/tasks.h"

namespace kernel {

// At most this many fetches of one poller are out at a time.
inline constexpr int kMaxFetchesInFlight = 16;

// The fetches a poller's loop runs beside itself, so a slow answer for one row holds no other row: the
// loop keeps its pace between the starts of fetches, at most `limit` are out at a time, and a row never
// has two. They run through the poller's Tasks (see Tasks::starter), which cancels them with the loop.
// Used by the loop on the I/O thread.
class RowFetches {
public:
    explicit RowFetches(Tasks::Starter start, int limit = kMaxFetchesInFlight);

    // The row's fetch (and what follows it) is still out.
    bool busy(quint64 key) const;
    int inFlight() const;
    // Waits, cancellably, until fewer than `limit` are out, then starts `work` for the row beside the
    // loop; the row counts as busy from now until `work` has ended (or was dropped unstarted).
    Work<void> start(quint64 key, Work<void> work);

    struct State;  // shared with the fetches in flight

private:
    std::shared_ptr<State> state_;
};

}  // namespace kernel
