// Finance endpoints. "/yh_gx/" on port 85; recharge, withdrawal and records come later.
#include "sim/registry.h"
#include "sim/text.h"

namespace sim {
namespace {

// "balance|inviteBalance". A refused request answers a text without "|", which the client ignores.
std::string balances(HandlerContext& c) {
    User* u = c.state.authenticate(c.request);
    if (!u) {
        return answer("账号或密码错误");
    }
    return answer(text::cents(u->balanceCents) + "|" + text::cents(u->inviteBalanceCents));
}

}  // namespace

void registerFinanceHandlers(Registry& r) {
    r.add(85, "/yh_gx/", balances);
}

}  // namespace sim
