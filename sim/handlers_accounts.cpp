// Account endpoints on service port 82: "/sign/". Registration and account maintenance
// ("/ZC/", "/xg_mm/", "/xg_zl/", "/xg_aq/") come with their issues.
#include "sim/registry.h"
#include "sim/text.h"

namespace sim {
namespace {

using text::field;

// Login answer, 11 fields: balance | invite balance | user name | registered | security question |
// contact QQ | holder's name | Alipay account | announcement | referrer | account type.
std::string sign(HandlerContext& c) {
    User* u = c.state.authenticate(c.request);
    if (!u) {
        return authError();
    }
    // Values are told apart by position alone, so the order is fixed and an empty value, such as a
    // missing referrer, still keeps its place. The registration date is the same for all users.
    const std::vector<std::string> fields = {
        text::cents(u->balanceCents),
        text::cents(u->inviteBalanceCents),
        field(u->name),
        "2026-01-01",
        field(u->securityQuestion),
        field(u->contactQq),
        field(u->realName),
        field(u->alipayAccount),
        field(c.state.announcement),
        field(u->referrer),
        field(u->accountType),
    };
    return answer(text::join(fields, "|"));
}

}  // namespace

void registerAccountHandlers(Registry& r) {
    r.add(82, "/sign/", sign);
}

}  // namespace sim
