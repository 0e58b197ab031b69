#pragma once

#include <QString>

#include "net/http_request.h"

namespace net {

// Whether the platform answered a request: its whole response arrived, whatever its status and body (an
// empty body included). A refused connection, a time-out, a cut or stalled body is no answer. This one
// rule decides every give-back of every panel and every rent answer.
bool platformAnswered(const TextAnswer& answer);

// True when a request that got no answer cannot have reached the platform (no name, no connection, a
// proxy's refusal), so it cannot have done anything there: told apart from an unanswered one.
bool neverReachedPlatform(const TextAnswer& answer);

// Why the platform did not answer, in the user's words ("连接超时，服务器未应答"); "" when it did.
QString noAnswerReason(const TextAnswer& answer);

}  // namespace net
