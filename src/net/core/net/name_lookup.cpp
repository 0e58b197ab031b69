#include "net/name_lookup.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/system/system_error.hpp>

#include <netdb.h>
#include <sys/socket.h>

#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <memory>
#include <mutex>
#include <thread>

namespace net {
namespace {

using SteadyClock = std::chrono::steady_clock;

LookupResult systemLookup(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    LookupResult result;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) {
        result.error = asio::error::host_not_found;
        return result;
    }
    for (const addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
            asio::ip::address_v4::bytes_type bytes;
            std::memcpy(bytes.data(), &in->sin_addr, bytes.size());
            result.addresses.emplace_back(asio::ip::address_v4(bytes));
        } else if (a->ai_family == AF_INET6) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ai_addr);
            asio::ip::address_v6::bytes_type bytes;
            std::memcpy(bytes.data(), &in6->sin6_addr, bytes.size());
            result.addresses.emplace_back(asio::ip::address_v6(bytes, in6->sin6_scope_id));
        }
    }
    ::freeaddrinfo(found);
    if (result.addresses.empty()) result.error = asio::error::host_not_found;
    return result;
}

// One name being looked up, and those waiting for it (I/O thread only, like the registry's maps).
struct Pending {
    bool done = false;
    LookupResult result;
    std::vector<std::weak_ptr<asio::steady_timer>> waiters;
};

struct Kept {
    SteadyClock::time_point until;
    std::vector<asio::ip::address> addresses;
};

struct Registry {
    std::mutex mutex;
    NameLookup lookup;  // empty: the system's
    std::map<std::string, std::shared_ptr<Pending>> inFlight;
    std::map<std::string, Kept> kept;
};

// Never destroyed: a look-up thread's answer may still reach it while the process ends.
Registry& registry() {
    static auto* instance = new Registry;
    return *instance;
}

void finish(const std::string& host, const std::shared_ptr<Pending>& pending, LookupResult result) {
    Registry& reg = registry();
    {
        const std::lock_guard lock(reg.mutex);
        if (auto it = reg.inFlight.find(host); it != reg.inFlight.end() && it->second == pending)
            reg.inFlight.erase(it);
        if (!result.error)
            reg.kept[host] = Kept{SteadyClock::now() + std::chrono::milliseconds(kLookupKeptMs), result.addresses};
    }
    pending->done = true;
    pending->result = std::move(result);
    for (const auto& waiter : pending->waiters)
        if (const auto timer = waiter.lock()) timer->cancel();
}

// The name's look-up in flight, started on a thread of its own when none is.
std::shared_ptr<Pending> joinLookup(const std::string& host) {
    Registry& reg = registry();
    const std::lock_guard lock(reg.mutex);
    if (auto it = reg.inFlight.find(host); it != reg.inFlight.end()) return it->second;
    auto pending = std::make_shared<Pending>();
    reg.inFlight.emplace(host, pending);
    NameLookup lookup = reg.lookup ? reg.lookup : NameLookup(systemLookup);
    std::thread([host, pending, lookup = std::move(lookup)] {
        LookupResult result = lookup(host);
        // Once the process is ending nobody waits any more: the answer is dropped.
        postToIo([host, pending, result = std::move(result)]() mutable { finish(host, pending, std::move(result)); });
    }).detach();
    return pending;
}

std::optional<std::vector<asio::ip::address>> keptAnswer(const std::string& host) {
    Registry& reg = registry();
    const std::lock_guard lock(reg.mutex);
    const auto it = reg.kept.find(host);
    if (it == reg.kept.end()) return std::nullopt;
    if (it->second.until < SteadyClock::now()) {
        reg.kept.erase(it);
        return std::nullopt;
    }
    return it->second.addresses;
}

}  // namespace

Awaitable<LookupResult> lookUpName(std::string host, int timeoutMs) {
    boost::system::error_code numericError;
    const asio::ip::address address = asio::ip::make_address(host, numericError);
    if (!numericError) co_return LookupResult{{}, {address}};
    if (auto kept = keptAnswer(host)) co_return LookupResult{{}, std::move(*kept)};

    const std::shared_ptr<Pending> pending = joinLookup(host);
    auto timer = std::make_shared<asio::steady_timer>(co_await asio::this_coro::executor);
    if (timeoutMs > 0)
        timer->expires_after(std::chrono::milliseconds(timeoutMs));
    else
        timer->expires_at(asio::steady_timer::time_point::max());
    std::erase_if(pending->waiters, [](const auto& waiter) { return waiter.expired(); });
    pending->waiters.push_back(timer);
    co_await timer->async_wait(asio::as_tuple(asio::use_awaitable));
    const asio::cancellation_state state = co_await asio::this_coro::cancellation_state;
    if (state.cancelled() != asio::cancellation_type::none)
        throw boost::system::system_error(asio::error::operation_aborted);
    if (!pending->done) co_return LookupResult{asio::error::timed_out, {}};
    co_return pending->result;
}

void setNameLookup(NameLookup lookup) {
    Registry& reg = registry();
    const std::lock_guard lock(reg.mutex);
    reg.lookup = std::move(lookup);
    reg.kept.clear();
}

}  // namespace net
