// Channels 2 and 3. Channel 2 on service port 1500: search "/yh_qh/liebiao_ss/", rent "/yh_qh/", rent a
// given number "/yh_zdqh/", release "/yh_sf/", blacklist "/yh_lh/". Channel 3 on 1600: exclusive
// projects "/yh_qh/liebiao_zsss/", their offers "/yh_qh/liebiao_zsjz/", rent "/yh_zsqh/", given number
// "/yh_zszdqh/", release "/yh_zssf/", blacklist "/yh_zslh/". The SMS comes through "/yh_qm/" (38123).
// Lists and successes are JSON-like texts; refusals are "0|…" texts like channel 1's.
#include "sim/numbers.h"
#include "sim/registry.h"
#include "sim/text.h"

namespace sim {
namespace {

// A JSON string value: "/" escaped as "\/"; quotes and backslashes, which the client's marker reading
// cannot carry, become their full-width forms.
std::string jsonValue(const std::string& s) {
    std::string out = text::replaceAll(s, "\\", "＼");
    out = text::replaceAll(out, "\"", "＂");
    return text::replaceAll(out, "/", "\\/");
}

// {"k1":"v1","k2":"v2",…}
std::string object(std::initializer_list<std::pair<const char*, std::string>> pairs) {
    std::string out = "{";
    for (const auto& [k, v] : pairs) {
        if (out.size() > 1) out += ",";
        out.append("\"").append(k).append("\":\"").append(jsonValue(v)).append("\"");
    }
    return out + "}";
}

// "{"code":200,"msg":"取号成功","data":{"phone":"…","id":"…","xmmc":"…","price":"…"}}".
std::string rented(const Rental& r, const std::string& id) {
    return answer(
        "{\"code\":200,\"msg\":\"取号成功\",\"data\":" +
        object(
            {{"phone", r.phone}, {"id", id}, {"xmmc", r.projectName}, {"price", text::cents(r.priceCents)}}) +
        "}");
}

// Release and blacklist: "{"code":200,"msg":"success"}"; a number this user does not hold (never
// rented, for a blacklist) answers the message percent-encoded: "{"code":0,"msg":"%E6%89%8B…"}"
// (手机号不存在).
template <bool Blacklist>
std::string giveBack(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {"id", "phone"}, refusal);
    if (!u) return refusal;
    const auto id = text::parseInt(*c.request.raw("id"));
    const std::string phone = *c.request.raw("phone");
    const bool done = id && (Blacklist ? blacklistNumber(c.state, u->name, *id, phone)
                                       : releaseNumber(c.state, u->name, *id, phone));
    if (!done) {
        return answer("{\"code\":0,\"msg\":\"" + text::percentEncodeAll("手机号不存在") + "\"}");
    }
    return answer("{\"code\":200,\"msg\":\"success\"}");
}

// ---- channel 2 ----

// A project search: "{"code":200,"msg":MSG,"data":[element,…],"count":N}" over the projects whose id or
// name contains ss (empty: all), in id order.
template <typename Projects, typename NameOf, typename Element>
std::string search(HandlerContext& c, const Projects& projects, const char* msg, NameOf nameOf,
                   Element element) {
    std::string refusal;
    if (!signedIn(c, {"ss"}, refusal)) return refusal;
    const std::string ss = c.request.text("ss");
    std::vector<std::string> items;
    for (const auto& [id, p] : projects) {
        if (text::contains(std::to_string(id), ss) || text::contains(nameOf(p), ss))
            items.push_back(element(id, p));
    }
    return answer("{\"code\":200,\"msg\":\"" + std::string(msg) + "\",\"data\":[" + text::join(items, ",") +
                  "],\"count\":" + std::to_string(items.size()) + "}");
}

// Elements {"id":"3001","mc":"…","dj":"0.60"}.
std::string search2(HandlerContext& c) {
    return search(
        c, c.state.channel2, "ok", [](const Channel2Project& p) { return p.name; },
        [](int id, const Channel2Project& p) {
            return object({{"id", std::to_string(id)}, {"mc", p.name}, {"dj", text::cents(p.priceCents)}});
        });
}

// Rent (filters) or, with a phone, rent that number. xmmc is required and not checked.
std::string rent2(HandlerContext& c) {
    std::string refusal;
    const bool given = c.request.path == "/yh_zdqh/";
    User* u = signedIn(c, {"xmmc", "id"}, refusal);
    if (!u) return refusal;
    if (given && !c.request.has("phone")) return paramError();
    const auto id = text::parseInt(*c.request.raw("id"));
    const auto it = id ? c.state.channel2.find(*id) : c.state.channel2.end();
    NumberFilter filter;
    if (!given && !readFilter(c.request, filter)) return paramError();
    if (it == c.state.channel2.end()) return answer("0|项目不存在");
    const Channel2Project& p = it->second;
    if (u->balanceCents < p.priceCents) return answer("0|余额不足，请充值");
    const Number* n = given ? givenNumber(c.state, u->name, p.id, *c.request.raw("phone"), refusal)
                            : pickNumber(c.state, u->name, p.id, filter, refusal);
    if (!n) return answer(refusal);
    return rented(startRental(c, *u, RentalTerms{2, p.id, p.name, p.priceCents, false}, *n),
                  std::to_string(p.id));
}

// ---- channel 3 ----

// The user's price of an offer: 1.5 times the merchant's, in cents (rounded half up).
std::int64_t userPriceCents(const std::string& yhj) {
    std::int64_t whole = 0, frac = 0;
    int digits = 0;
    bool dot = false;
    for (char ch : yhj) {
        if (ch == '.') {
            dot = true;
        } else if (ch >= '0' && ch <= '9' && !dot) {
            whole = whole * 10 + (ch - '0');
        } else if (ch >= '0' && ch <= '9' && digits < 4) {
            frac = frac * 10 + (ch - '0');
            ++digits;
        }
    }
    for (; digits < 4; ++digits) frac *= 10;
    const std::int64_t tenThousandths = (whole * 10000 + frac) * 3 / 2;
    return (tenThousandths + 50) / 100;
}

std::string exclusiveName(const State& st, int id) {
    auto it = st.exclusiveProjects.find(id);
    if (it != st.exclusiveProjects.end()) return it->second;
    std::string name = "[";
    name.append(std::to_string(id)).append("]专属项目");
    return name;
}

// Elements {"id":"50012","name":"[50012]…"}.
std::string search3(HandlerContext& c) {
    return search(
        c, c.state.exclusiveProjects, "Success", [](const std::string& name) { return name; },
        [](int id, const std::string& name) {
            return object({{"id", std::to_string(id)}, {"name", name}});
        });
}

// "{"code":200,"data":[{"uid":…,"mc":…,"yhj":…,"zxky":…,"hd":…},…],"msg":"Success"}" in the order the
// offers were added; an unknown project: "{"code":404,"msg":"专属项目不存在"}".
std::string offers(HandlerContext& c) {
    std::string refusal;
    if (!signedIn(c, {"zsid"}, refusal)) return refusal;
    const auto id = text::parseInt(*c.request.raw("zsid"));
    if (!id || !c.state.exclusiveProjects.count(*id)) {
        return answer("{\"code\":404,\"msg\":\"专属项目不存在\"}");
    }
    std::vector<std::string> items;
    for (const auto& o : c.state.offers) {
        if (o.projectId == *id) {
            items.push_back(object({{"uid", o.uid},
                                    {"mc", exclusiveName(c.state, o.projectId)},
                                    {"yhj", o.yhj},
                                    {"zxky", o.zxky},
                                    {"hd", o.hd}}));
        }
    }
    return answer("{\"code\":200,\"data\":[" + text::join(items, ",") + "],\"msg\":\"Success\"}");
}

// Rent from an offer (id = its uid) with filters or, with a phone, that number. yhj and xmmc are
// required; the charge is the offer's own user price. Numbers come from the offer's segments.
std::string rent3(HandlerContext& c) {
    std::string refusal;
    const bool given = c.request.path == "/yh_zszdqh/";
    User* u = signedIn(c, {"yhj", "xmmc", "id"}, refusal);
    if (!u) return refusal;
    if (given && !c.request.has("phone")) return paramError();
    NumberFilter filter;
    if (!given && !readFilter(c.request, filter)) return paramError();
    const std::string uid = c.request.text("id");
    const ExclusiveOffer* offer = nullptr;
    for (const auto& o : c.state.offers) {
        if (o.uid == uid) offer = &o;
    }
    if (!offer) return answer("0|专属项目不存在");
    if (text::contains(offer->zxky, "可用:0")) return answer("0|该卡商暂无可用号码");
    const std::int64_t price = userPriceCents(offer->yhj);
    if (u->balanceCents < price) return answer("0|余额不足，请充值");
    for (auto& s : text::split(offer->hd, "/")) {
        if (!s.empty()) filter.allowed.push_back(s);
    }
    const Number* n = nullptr;
    if (given) {
        const std::string phone = *c.request.raw("phone");
        n = givenNumber(c.state, u->name, offer->projectId, phone, refusal);
        bool inSegments = filter.allowed.empty();
        for (const auto& s : filter.allowed) inSegments = inSegments || phone.compare(0, s.size(), s) == 0;
        if (n && !inSegments) {
            n = nullptr;
            refusal = "0|号码不属于该卡商的号段";
        }
    } else {
        n = pickNumber(c.state, u->name, offer->projectId, filter, refusal);
    }
    if (!n) return answer(refusal);
    const RentalTerms terms{3, offer->projectId, exclusiveName(c.state, offer->projectId), price, false};
    return rented(startRental(c, *u, terms, *n), offer->uid);
}

// Every answer of channels 2 and 3, refusals included, goes out in UTF-8 while the switch is on.
Handler inChannelEncoding(Handler handler) {
    return [handler = std::move(handler)](HandlerContext& c) {
        std::string body = handler(c);
        return c.state.channelRepliesUtf8 ? text::fromGbk(body) : body;
    };
}
}  // namespace

void registerChannelHandlers(Registry& r) {
    const auto add = [&r](int port, const char* path, Handler handler) {
        r.add(port, path, inChannelEncoding(std::move(handler)));
    };
    add(1500, "/yh_qh/liebiao_ss/", search2);
    add(1500, "/yh_qh/", rent2);
    add(1500, "/yh_zdqh/", rent2);
    add(1500, "/yh_sf/", giveBack<false>);
    add(1500, "/yh_lh/", giveBack<true>);
    add(1600, "/yh_qh/liebiao_zsss/", search3);
    add(1600, "/yh_qh/liebiao_zsjz/", offers);
    add(1600, "/yh_zsqh/", rent3);
    add(1600, "/yh_zszdqh/", rent3);
    add(1600, "/yh_zssf/", giveBack<false>);
    add(1600, "/yh_zslh/", giveBack<true>);
}

}  // namespace sim
