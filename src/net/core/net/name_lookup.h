#pragma once

#include <boost/asio/ip/address.hpp>
#include <boost/system/error_code.hpp>

#include <functional>
#include <string>
#include <vector>

#include "net/io_thread.h"

// Name look-ups that cannot hold each other or the exit.
namespace net {

struct LookupResult {
    boost::system::error_code error;  // set when the name did not resolve (or in time)
    std::vector<asio::ip::address> addresses;
};

// The addresses of `host`, waited for at most `timeoutMs` (0 or below: no limit). A numeric address is
// taken as it is. The system's look-up cannot be interrupted, so it runs on a thread of its own, which
// no request and no exit waits for: one for every name being looked up, shared by all who ask for that
// name meanwhile, so a hung look-up costs one thread and holds no request to another name. An answer
// is kept for a few seconds for the next requests to that name. Cancellable.
Awaitable<LookupResult> lookUpName(std::string host, int timeoutMs);

// How long an answer of the system is kept.
inline constexpr int kLookupKeptMs = 10000;

// The blocking look-up a look-up thread makes; tests put their own in place (nullptr: the system's).
// Forgets the answers kept so far.
using NameLookup = std::function<LookupResult(const std::string& host)>;
void setNameLookup(NameLookup lookup);

}  // namespace net
