// Channel-1 and send-panel number endpoints: rent "/yh_qh/" (81), fetch SMS or send result "/yh_qm/"
// (38123, every channel), release "/yh_sf/" and blacklist "/yh_lh/" (107).
#include "sim/numbers.h"
#include "sim/registry.h"
#include "sim/text.h"

namespace sim {
namespace {

std::string marker(State& st, const std::string& phone) {
    return "[手机号码最后回码时间：" + st.lastCodeTimeOf(phone) + "]";
}

// "1|NUMBER|通道1|PRICE"; charges the price. Send projects take the same road and wait for "/fdx_tj/".
std::string rent(HandlerContext& c, User& u, const Project& p, const Number& n) {
    startRental(c, u, RentalTerms{1, p.id, p.name, p.priceCents, p.send}, n);
    return answer("1|" + n.phone + "|通道1|" + text::cents(p.priceCents));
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
    const auto id = text::parseInt(*rq.raw("id"));
    auto pit = id ? c.state.projects.find(*id) : c.state.projects.end();
    if (pit == c.state.projects.end()) {
        return answer("0|项目不存在");
    }
    const Project& p = pit->second;
    std::string refusal;

    if (rq.has("phone") && !rq.raw("phone")->empty()) {
        // A given number (taking it again, or the send panel's given-number form with its filters).
        const Number* n = givenNumber(c.state, u->name, p.id, *rq.raw("phone"), refusal);
        if (!n) {
            return answer(refusal);
        }
        if (u->balanceCents < p.priceCents) {
            return answer("0|余额不足，请充值");
        }
        return rent(c, *u, p, *n);
    }

    NumberFilter filter;
    if (!readFilter(rq, filter)) {
        return paramError();
    }
    if (u->balanceCents < p.priceCents) {
        return answer("0|余额不足，请充值");
    }
    const Number* n = pickNumber(c.state, u->name, p.id, filter, refusal);
    return n ? rent(c, *u, p, *n) : answer(refusal);
}

// Receive rentals: before the SMS "0|[手机号码最后回码时间：T]|暂未收到短信", after it "1|[…]|SMS".
// Send rentals: "0|[…]|未提交发送内容", "0|[…]|发送中，请稍候", then "1|[…]|发送成功" or "1|[…]|发送失败".
std::string fetch(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {"id", "phone"}, refusal);
    if (!u) {
        return refusal;
    }
    const auto id = text::parseInt(*c.request.raw("id"));
    const std::string phone = *c.request.raw("phone");
    c.state.advance(c.now);
    Rental* r = id ? c.state.rental(u->name, *id, phone) : nullptr;
    if (!r) {
        return answer("0|号码不存在或已释放");
    }
    const std::string m = marker(c.state, phone);
    if (r->send) {
        if (r->sendSucceeded) {
            return answer("1|" + m + (*r->sendSucceeded ? "|发送成功" : "|发送失败"));
        }
        return answer("0|" + m + (r->submitted ? "|发送中，请稍候" : "|未提交发送内容"));
    }
    if (r->sms) {
        return answer("1|" + m + "|" + *r->sms);
    }
    return answer("0|" + m + "|暂未收到短信");
}

std::string release(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {"id", "phone"}, refusal);
    if (!u) {
        return refusal;
    }
    const auto id = text::parseInt(*c.request.raw("id"));
    if (!id || !releaseNumber(c.state, u->name, *id, *c.request.raw("phone"))) {
        return answer("0|释放失败，号码不存在或已释放");
    }
    return answer("1|释放成功");
}

// Blacklists a number this user rented for the project (now or before) and releases it.
std::string blacklist(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {"id", "phone"}, refusal);
    if (!u) {
        return refusal;
    }
    const auto id = text::parseInt(*c.request.raw("id"));
    if (!id || !blacklistNumber(c.state, u->name, *id, *c.request.raw("phone"))) {
        return answer("0|拉黑失败，号码不存在");
    }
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
