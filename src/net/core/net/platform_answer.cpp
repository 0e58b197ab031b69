#include "net/platform_answer.h"

namespace net {

bool platformAnswered(const TextAnswer& answer) {
    // Headers alone make no answer: a body cut or stalled after them leaves `answered` set with a failure.
    return answer.answered && answer.failure == TransferFailure::None;
}

bool neverReachedPlatform(const TextAnswer& answer) {
    return !platformAnswered(answer) && answer.neverSent;
}

QString noAnswerReason(const TextAnswer& answer) {
    if (platformAnswered(answer)) return {};
    const QString reason = failureText(answer.failure);
    return reason.isEmpty() ? QStringLiteral("服务器未应答") : reason;
}

}  // namespace net
