#include "sim/numbers.h"

#include "sim/text.h"

#include <algorithm>

namespace sim {
namespace {

// Index of `v` among `names` plus 1, 0 for "", -1 when unknown.
int choice(const std::string& v, std::initializer_list<std::initializer_list<const char*>> names) {
    if (v.empty()) return 0;
    int i = 1;
    for (const auto& aliases : names) {
        for (const char* a : aliases) {
            if (v == a) return i;
        }
        ++i;
    }
    return -1;
}

bool startsWithAny(const std::string& phone, const std::vector<std::string>& prefixes) {
    for (const auto& p : prefixes) {
        if (phone.compare(0, p.size(), p) == 0) return true;
    }
    return false;
}

}  // namespace

bool readFilter(const Request& rq, NumberFilter& f) {
    if (!hasParams(rq, {"operator", "region", "card", "loop"})) {
        return false;
    }
    f.op = choice(rq.text("operator"),
                  {{"1", "中国移动"}, {"2", "中国联通"}, {"3", "中国电信"}, {"4", "中国广电"}});
    f.card = choice(rq.text("card"), {{"1", "虚拟"}, {"2", "实卡"}});
    const int loop = choice(*rq.raw("loop"), {{"1"}, {"2"}});
    if (f.op < 0 || f.card < 0 || loop < 0) {
        return false;
    }
    f.skipUsed = loop != 2;
    f.region = rq.text("region");
    if (const std::string* filer = rq.raw("filer")) {
        for (auto& s : text::split(*filer, "|")) {
            if (!s.empty()) f.excluded.push_back(s);
        }
    }
    return true;
}

const Number* pickNumber(State& st, const std::string& user, int projectId, const NumberFilter& f,
                         std::string& refusal) {
    const auto& black = st.blacklists[{user, projectId}];
    const auto& used = st.used[{user, projectId}];
    bool anyFree = false;
    for (const Number& n : st.pool) {
        if (st.rentalOfPhone(n.phone)) continue;
        anyFree = true;
        if (black.count(n.phone)) continue;
        if (f.skipUsed && std::find(used.begin(), used.end(), n.phone) != used.end()) continue;
        if (f.op && n.operatorCode != f.op) continue;
        if (f.card && n.card != f.card) continue;
        if (!f.region.empty() && n.region != f.region) continue;
        if (startsWithAny(n.phone, f.excluded)) continue;
        if (!f.allowed.empty() && !startsWithAny(n.phone, f.allowed)) continue;
        return &n;
    }
    refusal = anyFree ? "0|暂无可用号码" : "0|暂无卡商有可用卡";
    return nullptr;
}

const Number* givenNumber(State& st, const std::string& user, int projectId, const std::string& phone,
                          std::string& refusal) {
    const Number* n = st.number(phone);
    if (!n) {
        refusal = "0|号码不存在";
    } else if (st.rentalOfPhone(phone)) {
        refusal = "0|号码已在使用中";
    } else if (st.blacklists[{user, projectId}].count(phone)) {
        refusal = "0|该号码已被您拉黑";
    } else {
        return n;
    }
    return nullptr;
}

Rental& startRental(HandlerContext& c, User& u, const RentalTerms& t, const Number& n) {
    Rental r;
    r.user = u.name;
    r.projectId = t.projectId;
    r.phone = n.phone;
    r.channel = t.channel;
    r.projectName = t.projectName;
    r.priceCents = t.priceCents;
    r.rentedAt = c.now;
    r.send = t.send;
    if (!t.send && c.state.smsDelayMs >= 0) {
        r.smsDueAt = c.now + std::chrono::milliseconds(c.state.smsDelayMs);
    }
    auto& used = c.state.used[{u.name, t.projectId}];
    if (std::find(used.begin(), used.end(), n.phone) == used.end()) {
        used.push_back(n.phone);
    }
    u.balanceCents -= t.priceCents;
    c.state.rentals.push_back(std::move(r));
    return c.state.rentals.back();
}

bool releaseNumber(State& st, const std::string& user, int projectId, const std::string& phone) {
    Rental* r = st.rental(user, projectId, phone);
    if (!r) return false;
    st.removeRental(r);
    return true;
}

bool blacklistNumber(State& st, const std::string& user, int projectId, const std::string& phone) {
    Rental* r = st.rental(user, projectId, phone);
    const auto& used = st.used[{user, projectId}];
    if (!r && std::find(used.begin(), used.end(), phone) == used.end()) {
        return false;
    }
    if (r) st.removeRental(r);
    st.blacklists[{user, projectId}].insert(phone);
    return true;
}

}  // namespace sim
