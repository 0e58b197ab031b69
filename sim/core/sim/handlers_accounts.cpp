// Account endpoints on service port 82: sign-in "/sign/", registration "/ZC/", password "/xg_mm/",
// personal information "/xg_zl/", security question and answer "/xg_aq/".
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

bool validUserName(const std::string& name) {
    if (name.size() < 6 || name.size() > 16) return false;
    for (char ch : name) {
        const bool ok = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                        ch == '@' || ch == '.';
        if (!ok) return false;
    }
    return true;
}

bool validPassword(const std::string& gbk) {
    return gbk.size() >= 6 && gbk.size() <= 16;
}

// Fullname, problem and Answer come percent-encoded; the other values as GBK text. Success is exactly
// "注册成功"; the new user can sign in at once.
std::string registerUser(HandlerContext& c) {
    const Request& rq = c.request;
    if (!hasParams(rq, {"username", "password", "password1", "QQ", "Fullname", "account", "Referee",
                        "problem", "Answer", "type", "ypm"}) ||
        *rq.raw("type") != "1") {
        return paramError();
    }
    const std::string name = *rq.raw("username");
    if (!validUserName(name)) return answer("0|用户名只能由6-16位字母、数字、@或.组成");
    if (!validPassword(*rq.raw("password"))) return answer("0|密码长度必须为6-16位");
    if (*rq.raw("password") != *rq.raw("password1")) return answer("0|两次输入的密码不一致");
    if (c.state.users.count(name)) return answer("0|用户名已存在");
    const std::string referrer = rq.text("Referee");
    if (!referrer.empty() && !c.state.users.count(referrer)) return answer("0|推荐人不存在");
    User u;
    u.name = name;
    u.password = rq.text("password");
    u.contactQq = rq.text("QQ");
    u.realName = decodedText(rq, "Fullname");
    u.alipayAccount = rq.text("account");
    u.referrer = referrer;
    u.securityQuestion = decodedText(rq, "problem");
    u.securityAnswer = decodedText(rq, "Answer");
    if (u.securityAnswer.empty()) return answer("0|安全答案不能为空");
    c.state.users[name] = u;
    return answer("注册成功");
}

// The signed-in user whose security answer is w; nullptr with the refusal otherwise.
User* proven(HandlerContext& c, std::initializer_list<std::string_view> keys, std::string& refusal) {
    User* u = signedIn(c, keys, refusal);
    if (u && c.request.text("w") != u->securityAnswer) {
        refusal = answer("0|安全答案错误");
        return nullptr;
    }
    return u;
}

std::string changePassword(HandlerContext& c) {
    std::string refusal;
    User* u = proven(c, {"w", "p"}, refusal);
    if (!u) return refusal;
    if (!validPassword(*c.request.raw("p"))) return answer("0|新密码长度必须为6-16位");
    u->password = c.request.text("p");
    return answer("1|修改成功");
}

std::string changeProfile(HandlerContext& c) {
    std::string refusal;
    User* u = proven(c, {"w", "q", "z", "f"}, refusal);
    if (!u) return refusal;
    if (c.request.text("z").empty() || c.request.text("f").empty()) {
        return answer("0|真实姓名和支付宝不能为空");
    }
    u->contactQq = c.request.text("q");
    u->realName = c.request.text("z");
    u->alipayAccount = c.request.text("f");
    return answer("1|个人资料修改成功");
}

std::string changeSecurity(HandlerContext& c) {
    std::string refusal;
    User* u = proven(c, {"w", "xt", "w1"}, refusal);
    if (!u) return refusal;
    if (c.request.text("xt").empty() || c.request.text("w1").empty()) {
        return answer("0|新的安全问题和答案不能为空");
    }
    u->securityQuestion = c.request.text("xt");
    u->securityAnswer = c.request.text("w1");
    return answer("1|安全设置修改成功");
}

}  // namespace

void registerAccountHandlers(Registry& r) {
    r.add(82, "/sign/", sign);
    r.add(82, "/ZC/", registerUser);
    r.add(82, "/xg_mm/", changePassword);
    r.add(82, "/xg_zl/", changeProfile);
    r.add(82, "/xg_aq/", changeSecurity);
}

}  // namespace sim
