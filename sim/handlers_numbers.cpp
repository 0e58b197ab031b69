// Channel-1 number endpoints (Parts 5.1–5.3): rent "/yh_qh/" (81), fetch SMS "/yh_qm/" (38123),
// release "/yh_sf/" and blacklist "/yh_lh/" (107). Channels 2 and 3 (1500, 1600) come later.
#include "sim/registry.h"
#include "sim/text.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace sim {
namespace {

std::optional<int> parseId(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) {
        return std::nullopt;
    }
    return v;
}

std::string marker(State& st, const std::string& phone) {
    return "[手机号码最后回码时间：" + st.lastCodeTimeOf(phone) + "]";
}

// "1|NUMBER|通道1|PRICE"; charges the price.
std::string rent(HandlerContext& c, User& u, const Project& p, const Number& n) {
    Rental r;
    r.user = u.name;
    r.projectId = p.id;
    r.phone = n.phone;
    r.rentedAt = c.now;
    if (c.state.smsDelayMs >= 0) {
        r.smsDueAt = c.now + std::chrono::milliseconds(c.state.smsDelayMs);
    }
    c.state.rentals.push_back(std::move(r));
    auto& used = c.state.used[{u.name, p.id}];
    if (std::find(used.begin(), used.end(), n.phone) == used.end()) {
        used.push_back(n.phone);
    }
    u.balanceCents -= p.priceCents;
    return answer("1|" + n.phone + "|通道1|" + text::cents(p.priceCents));
}

bool oneOf(const std::string& v, std::initializer_list<const char*> allowed) {
    for (const char* a : allowed) {
        if (v == a) return true;
    }
    return false;
}

std::string take(HandlerContext& c) {
    const Request& rq = c.request;
    if (rq.repeated) {
        return paramError();
    }
    User* u = c.state.authenticate(rq);
    if (!u) {
        return authError();
    }
    if (!rq.has("id")) {
        return paramError();
    }
    const auto id = parseId(*rq.raw("id"));
    auto pit = id ? c.state.projects.find(*id) : c.state.projects.end();
    if (pit == c.state.projects.end()) {
        return answer("0|项目不存在");
    }
    const Project& p = pit->second;

    if (rq.has("phone") && !rq.raw("phone")->empty()) {
        // Take a given number again (also the send-SMS form with filters and a phone).
        const std::string phone = *rq.raw("phone");
        const Number* n = c.state.number(phone);
        if (!n) {
            return answer("0|号码不存在");
        }
        if (c.state.rentalOfPhone(phone)) {
            return answer("0|号码已在使用中");
        }
        if (c.state.blacklists[{u->name, p.id}].count(phone)) {
            return answer("0|该号码已被您拉黑");
        }
        if (u->balanceCents < p.priceCents) {
            return answer("0|余额不足，请充值");
        }
        return rent(c, *u, p, *n);
    }

    if (!hasParams(rq, {"operator", "region", "card", "loop"})) {
        return paramError();
    }
    const std::string op = *rq.raw("operator");
    const std::string card = *rq.raw("card");
    const std::string loop = *rq.raw("loop");
    if (!oneOf(op, {"", "1", "2", "3"}) || !oneOf(card, {"", "1", "2"}) || !oneOf(loop, {"1", "2"})) {
        return paramError();
    }
    const std::string region = rq.text("region");
    std::vector<std::string> excluded;
    if (const std::string* f = rq.raw("filer")) {
        for (auto& s : text::split(*f, "|")) {
            if (!s.empty()) excluded.push_back(s);
        }
    }
    if (u->balanceCents < p.priceCents) {
        return answer("0|余额不足，请充值");
    }
    const auto& black = c.state.blacklists[{u->name, p.id}];
    const auto& used = c.state.used[{u->name, p.id}];
    bool anyFree = false;
    for (const Number& n : c.state.pool) {
        if (c.state.rentalOfPhone(n.phone)) {
            continue;
        }
        anyFree = true;
        if (black.count(n.phone)) continue;
        if (loop == "1" && std::find(used.begin(), used.end(), n.phone) != used.end()) continue;
        if (!op.empty() && n.operatorCode != op[0] - '0') continue;
        if (!card.empty() && n.card != card[0] - '0') continue;
        if (!region.empty() && n.region != region) continue;
        bool skip = false;
        for (const auto& seg : excluded) {
            skip = skip || n.phone.compare(0, seg.size(), seg) == 0;
        }
        if (skip) continue;
        return rent(c, *u, p, n);
    }
    return answer(anyFree ? "0|暂无可用号码" : "0|暂无卡商有可用卡");
}

// Before the SMS: "0|[手机号码最后回码时间：T]|暂未收到短信"; after: "1|[手机号码最后回码时间：T]|SMS".
std::string fetch(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {"id", "phone"}, refusal);
    if (!u) {
        return refusal;
    }
    const auto id = parseId(*c.request.raw("id"));
    const std::string phone = *c.request.raw("phone");
    c.state.advance(c.now);
    Rental* r = id ? c.state.rental(u->name, *id, phone) : nullptr;
    if (!r) {
        return answer("0|号码不存在或已释放");
    }
    if (r->sms) {
        return answer("1|" + marker(c.state, phone) + "|" + *r->sms);
    }
    return answer("0|" + marker(c.state, phone) + "|暂未收到短信");
}

std::string release(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {"id", "phone"}, refusal);
    if (!u) {
        return refusal;
    }
    const auto id = parseId(*c.request.raw("id"));
    Rental* r = id ? c.state.rental(u->name, *id, *c.request.raw("phone")) : nullptr;
    if (!r) {
        return answer("0|释放失败，号码不存在或已释放");
    }
    c.state.removeRental(r);
    return answer("1|释放成功");
}

// Blacklists a number this user rented for the project (now or before) and releases it.
std::string blacklist(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {"id", "phone"}, refusal);
    if (!u) {
        return refusal;
    }
    const auto id = parseId(*c.request.raw("id"));
    const std::string phone = *c.request.raw("phone");
    if (!id) {
        return answer("0|拉黑失败，号码不存在");
    }
    Rental* r = c.state.rental(u->name, *id, phone);
    const auto& used = c.state.used[{u->name, *id}];
    if (!r && std::find(used.begin(), used.end(), phone) == used.end()) {
        return answer("0|拉黑失败，号码不存在");
    }
    if (r) {
        c.state.removeRental(r);
    }
    c.state.blacklists[{u->name, *id}].insert(phone);
    return answer("1|拉黑成功");
}

}  // namespace

void registerNumberHandlers(Registry& r) {
    r.add(81, "/yh_qh/", take);
    r.add(38123, "/yh_qm/", fetch);
    r.add(107, "/yh_sf/", release);
    r.add(107, "/yh_lh/", blacklist);
}

}  // namespace sim
