#include "renting/give_back.h"

#include "net/platform_answer.h"

namespace renting {

kernel::Work<GiveBackResult> requestGiveBack(QString url, Transport transport) {
    const net::TextAnswer answer = co_await transport(std::move(url));
    if (net::platformAnswered(answer)) co_return GiveBackResult{GiveBackOutcome::Answered, {}};
    co_return GiveBackResult{GiveBackOutcome::NoAnswer, net::noAnswerReason(answer)};
}

Transport clientTransport() {
    return [](QString url) { return net::getAnswer(std::move(url)); };
}

}  // namespace renting
