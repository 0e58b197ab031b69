#include "net/answer_watch.h"

#include <mutex>

namespace net {
namespace {
std::mutex listenerMutex;
const void* listenerOwner = nullptr;
AnswerListener& listener() {
    static AnswerListener l;
    return l;
}
}  // namespace

void setAnswerListener(const void* owner, AnswerListener l) {
    const std::lock_guard lock(listenerMutex);
    listenerOwner = owner;
    listener() = std::move(l);
}

void clearAnswerListener(const void* owner) {
    const std::lock_guard lock(listenerMutex);
    if (listenerOwner != owner) return;
    listenerOwner = nullptr;
    listener() = {};
}

void tellAnswerListener(const TransferResult& result) {
    if (!result.responded && result.failure == TransferFailure::Unsupported) return;
    AnswerListener l;
    {
        const std::lock_guard lock(listenerMutex);
        l = listener();
    }
    if (l) l(result.responded);
}

}  // namespace net
