#include "kernel/row_fetches.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/system/system_error.hpp>

#include <set>

namespace kernel {
namespace asio = boost::asio;

struct RowFetches::State {
    Tasks::Starter start;
    int limit = kMaxFetchesInFlight;
    std::set<quint64> busy;
    asio::steady_timer* waitingForRoom = nullptr;  // the loop's timer while it waits
};

namespace {

// A row's place among the fetches in flight, given back when the fetch's frame goes, however it ends
// (on the I/O thread, also when the work was dropped unstarted elsewhere).
struct Seat {
    Seat(std::shared_ptr<RowFetches::State> s, quint64 k) : state(std::move(s)), key(k) {}
    Seat(const Seat&) = delete;
    Seat& operator=(const Seat&) = delete;
    ~Seat() {
        net::postToIo([state = state, key = key] {
            state->busy.erase(key);
            if (state->waitingForRoom) state->waitingForRoom->cancel();
        });
    }
    std::shared_ptr<RowFetches::State> state;
    quint64 key;
};

// The seat is a parameter, so it goes with the frame even when the work is dropped unstarted.
Work<void> seated(std::shared_ptr<Seat> seat, Work<void> work) {
    (void)seat;
    co_await std::move(work);
}

}  // namespace

RowFetches::RowFetches(Tasks::Starter start, int limit) : state_(std::make_shared<State>()) {
    state_->start = std::move(start);
    state_->limit = std::max(1, limit);
}

bool RowFetches::busy(quint64 key) const {
    return state_->busy.count(key) > 0;
}

int RowFetches::inFlight() const {
    return static_cast<int>(state_->busy.size());
}

Work<void> RowFetches::start(quint64 key, Work<void> work) {
    while (static_cast<int>(state_->busy.size()) >= state_->limit) {
        asio::steady_timer timer(co_await asio::this_coro::executor, asio::steady_timer::time_point::max());
        struct Waiting {
            State* state;
            ~Waiting() { state->waitingForRoom = nullptr; }
        } waiting{state_.get()};
        state_->waitingForRoom = &timer;
        co_await timer.async_wait(asio::as_tuple(asio::use_awaitable));
        const asio::cancellation_state cancel = co_await asio::this_coro::cancellation_state;
        if (cancel.cancelled() != asio::cancellation_type::none)
            throw boost::system::system_error(asio::error::operation_aborted);
    }
    state_->busy.insert(key);
    state_->start(seated(std::make_shared<Seat>(state_, key), std::move(work)));
}

}  // namespace kernel
