#pragma once

#include <QString>
#include <functional>

#include "kernel/tasks.h"
#include "net/http_request.h"

// Giving a rented number back, as every panel does it.
namespace renting {

enum class GiveBack { Release, Blacklist };

// How a give-back went: nothing to send (no number or project), the platform answered (whatever it
// said), or the request got no answer.
enum class GiveBackOutcome { NotSent, Answered, NoAnswer };

// A give-back as it settled: its outcome and, without an answer, why ("连接超时，服务器未应答", …), so a
// row kept as "释放失败" can say what went wrong.
struct GiveBackResult {
    // An outcome alone is a result without a reason.
    GiveBackResult(GiveBackOutcome o = GiveBackOutcome::NotSent, QString why = {})  // NOLINT: converting
        : outcome(o), failure(std::move(why)) {}
    GiveBackOutcome outcome;
    QString failure;  // "" unless NoAnswer
    // True when a request went out, whatever became of it.
    explicit operator bool() const { return outcome != GiveBackOutcome::NotSent; }
};

// GET of a request URL of a panel (its time-outs and encoding). The returned workflow owns what it needs.
using Transport = std::function<kernel::Work<net::TextAnswer>(QString url)>;

// The one give-back request of every panel: sends `url` by `transport` and reads the answer by the one
// rule of net::platformAnswered, so any whole answer of the platform counts (an empty one included) and a
// refused connection, a time-out, a cut or stalled body does not.
kernel::Work<GiveBackResult> requestGiveBack(QString url, Transport transport);

// The send panel's and channel 1's transport: the client's request object, 15000 ms time-outs.
Transport clientTransport();

}  // namespace renting
