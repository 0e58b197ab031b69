// Money endpoints: balances "/yh_gx/" and auto-conversion "/zdtk/" (85), card recharge "/km/" (6581),
// withdrawal "/tj/" (38123).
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

// k: a card code, usable once; its face value goes to the balance.
std::string recharge(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {"k"}, refusal);
    if (!u) return refusal;
    const std::string code = c.request.text("k");
    auto it = c.state.cards.find(code);
    if (it == c.state.cards.end()) return answer("0|卡密不存在或已失效");
    if (!it->second.usedBy.empty()) return answer("0|该卡密已被使用");
    it->second.usedBy = u->name;
    u->balanceCents += it->second.faceCents;
    c.state.recharges.push_back(RechargeRecord{u->name, code, it->second.faceCents,
                                               text::dateTime(std::chrono::system_clock::now()), "充值成功"});
    return answer("1|充值成功，充值金额" + text::cents(it->second.faceCents) + "元");
}

// z=1: the state, "1" on or "0" off. lx=1 / lx=0: switch it.
std::string autoConversion(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {}, refusal);
    if (!u) return refusal;
    const std::string* z = c.request.raw("z");
    const std::string* lx = c.request.raw("lx");
    if (z && !lx && *z == "1") return answer(u->autoConversion ? "1" : "0");
    if (!lx || z || (*lx != "0" && *lx != "1")) return paramError();
    u->autoConversion = *lx == "1";
    c.state.creditInvite(*u, 0);  // switching on converts at once when 50.00 are there
    return answer(u->autoConversion ? "1|自动转换已开启" : "1|自动转换已关闭");
}

// j: points (1 point = 1.00 of the invite balance), a whole multiple of 10, at least 20; i: urgent 1 or 0.
std::string withdraw(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {"j", "i"}, refusal);
    if (!u) return refusal;
    const std::string urgent = *c.request.raw("i");
    if (urgent != "0" && urgent != "1") return paramError();
    const auto points = text::parseInt(*c.request.raw("j"));
    if (!points) return answer("0|提现金额格式不正确");
    if (*points < 20) return answer("0|积分提现最低20积分起");
    if (*points % 10 != 0) return answer("0|提现只支持10的倍数");
    if (u->autoConversion) return answer("0|已开启满50自动转换，不能手动提现");
    if (u->realName.empty() || u->alipayAccount.empty())
        return answer("0|请先在个人信息中填写真实姓名和支付宝");
    const std::int64_t cents = std::int64_t{*points} * 100;
    if (cents > u->inviteBalanceCents)
        return answer("0|可提现积分不足，当前积分" + text::cents(u->inviteBalanceCents));
    u->inviteBalanceCents -= cents;
    c.state.withdrawals.push_back(WithdrawalRecord{u->name, u->realName, u->alipayAccount, cents,
                                                   text::dateTime(std::chrono::system_clock::now()), "处理中",
                                                   urgent == "1"});
    return answer("1|提现申请成功，处理中");
}

}  // namespace

void registerFinanceHandlers(Registry& r) {
    r.add(85, "/yh_gx/", balances);
    r.add(85, "/zdtk/", autoConversion);
    r.add(6581, "/km/", recharge);
    r.add(38123, "/tj/", withdraw);
}

}  // namespace sim
