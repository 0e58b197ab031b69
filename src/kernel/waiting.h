#pragma once

#include <QString>
#include <functional>

#include "net/http_request.h"

namespace kernel {

// Waits `ms` milliseconds (through the clock) while events keep flowing: a local event loop on the GUI
// thread, a plain sleep on a worker.
void delayPumping(int ms);

// Runs `work` on a pool thread while the GUI thread keeps handling events in a local loop; returns when
// the work is done. Used for every request that a handler makes on the GUI thread, so the window never
// freezes. On a worker thread the work simply runs in place.
void runOffGui(const std::function<void()>& work);

// GET through the client's request object with its 15000 ms time-outs (or `timeoutMs` for all four),
// off the GUI thread.
QString fetchText(const QString& url, int timeoutMs = 15000);
// The same, with whether the platform answered and why not.
net::TextAnswer fetchAnswer(const QString& url, int timeoutMs = 15000);

}  // namespace kernel
