#include "kernel/clock.h"

#include <atomic>

namespace kernel {
namespace {
std::atomic<Clock*> current{nullptr};
Clock& realClock() {
    static Clock instance;
    return instance;
}
std::unique_ptr<Clock>& owned() {
    static std::unique_ptr<Clock> holder;
    return holder;
}
}  // namespace

Clock& clock() {
    Clock* c = current.load();
    return c ? *c : realClock();
}

void setClock(std::unique_ptr<Clock> replacement) {
    current.store(replacement.get());
    // The previous test clock stays alive until the next replacement so a worker that still holds a
    // reference never sees it freed mid-wait.
    static std::unique_ptr<Clock> retired;
    retired = std::move(owned());
    owned() = std::move(replacement);
}

}  // namespace kernel
