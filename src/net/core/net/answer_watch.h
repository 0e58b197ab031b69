#pragma once

#include <functional>

#include "net/transfer.h"

namespace net {

// Hears how every request of the client ended: whether the server answered. One listener at a time,
// set by `owner` (a later one replaces it); it is called on the I/O thread, right after the request, and
// must only hand the news on (post it). Clearing removes the listener only while `owner`'s is the one set.
using AnswerListener = std::function<void(bool answered)>;
void setAnswerListener(const void* owner, AnswerListener listener);
void clearAnswerListener(const void* owner);

// Called by the two ways of sending a request. A request that could not even be made (an address the
// client does not speak, such as https) says nothing about the server and is not told.
void tellAnswerListener(const TransferResult& result);

}  // namespace net
