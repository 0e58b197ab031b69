// Record endpoints: SMS details "/yh_mx/", "/yh_mx_s/", referral details "/tj_mx/", "/tj_mx_s/" and
// recharge records "/cz_mx/" on service port 130; withdrawal records "/tx_mx/" on 288. Newest first.
#include "sim/registry.h"
#include "sim/text.h"

namespace sim {
namespace {

constexpr int kPageSize = 30;

// A value inside a "|" answer whose records are cut at "#c-" and "#c+".
std::string listed(const std::string& s) {
    return text::replaceAll(text::field(s), "#c", "#ｃ");
}

struct Line {
    const SmsRecord* sms;
    std::int64_t cents;  // the price (SMS details) or the reward (referral details)
};

// "count|total|records of page y": records "pid#c-name#c-phone#c-price#c-SMS#c-time" joined by "#c+".
// y absent or below 1: page 1; a page past the last: no records.
std::string page(HandlerContext& c, const std::vector<Line>& lines) {
    int y = 1;
    if (c.request.has("y")) {
        const auto v = text::parseInt(*c.request.raw("y"));
        if (!v) return paramError();
        y = std::max(1, *v);
    }
    std::int64_t total = 0;
    for (const auto& l : lines) total += l.cents;
    std::vector<std::string> records;
    const size_t from = static_cast<size_t>(y - 1) * kPageSize;
    for (size_t i = from; i < lines.size() && i < from + kPageSize; ++i) {
        const SmsRecord& r = *lines[i].sms;
        records.push_back(text::join({std::to_string(r.projectId), listed(r.projectName), r.phone,
                                      text::cents(lines[i].cents), listed(r.text), r.time},
                                     "#c-"));
    }
    return answer(std::to_string(lines.size()) + "|" + text::cents(total) + "|" + text::join(records, "#c+"));
}

// A search text matches a record whose project id or phone number contains it (empty: every record).
bool matches(const SmsRecord& r, const std::string& n) {
    return text::contains(std::to_string(r.projectId), n) || text::contains(r.phone, n);
}

std::vector<Line> smsLines(const State& st, const std::string& user, const std::string* search) {
    std::vector<Line> out;
    for (auto it = st.smsRecords.rbegin(); it != st.smsRecords.rend(); ++it) {
        if (it->user == user && (!search || matches(*it, *search))) out.push_back({&*it, it->priceCents});
    }
    return out;
}

// SMS of the users this user referred; the price field is the reward.
std::vector<Line> referralLines(const State& st, const std::string& user, const std::string* search) {
    std::vector<Line> out;
    for (auto it = st.smsRecords.rbegin(); it != st.smsRecords.rend(); ++it) {
        const auto u = st.users.find(it->user);
        if (u == st.users.end() || u->second.referrer != user) continue;
        if (!search || matches(*it, *search)) out.push_back({&*it, referralReward(it->priceCents)});
    }
    return out;
}

template <auto Lines, bool Search>
std::string details(HandlerContext& c) {
    std::string refusal;
    User* u = Search ? signedIn(c, {"n"}, refusal) : signedIn(c, {}, refusal);
    if (!u) return refusal;
    const std::string n = c.request.text("n");
    return page(c, Lines(c.state, u->name, Search ? &n : nullptr));
}

// A value inside the "," and "|" lists of the money records.
std::string cell(const std::string& s) {
    return text::replaceAll(listed(s), ",", "，");
}

// Records "code,face value,卡密充值,time,result" joined by "|".
std::string recharges(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {}, refusal);
    if (!u) return refusal;
    std::vector<std::string> out;
    for (auto it = c.state.recharges.rbegin(); it != c.state.recharges.rend(); ++it) {
        if (it->user != u->name) continue;
        out.push_back(text::join(
            {cell(it->code), text::cents(it->faceCents), "卡密充值", it->time, cell(it->result)}, ","));
    }
    return answer(text::join(out, "|"));
}

// Records "name|account|amount|time|result|加急 or 普通|支付宝" joined by ",".
std::string withdrawals(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {}, refusal);
    if (!u) return refusal;
    std::vector<std::string> out;
    for (auto it = c.state.withdrawals.rbegin(); it != c.state.withdrawals.rend(); ++it) {
        if (it->user != u->name) continue;
        out.push_back(text::join({cell(it->name), cell(it->account), text::cents(it->amountCents), it->time,
                                  cell(it->result), it->urgent ? "加急" : "普通", "支付宝"},
                                 "|"));
    }
    return answer(text::join(out, ","));
}

}  // namespace

void registerRecordHandlers(Registry& r) {
    r.add(130, "/yh_mx/", details<smsLines, false>);
    r.add(130, "/yh_mx_s/", details<smsLines, true>);
    r.add(130, "/tj_mx/", details<referralLines, false>);
    r.add(130, "/tj_mx_s/", details<referralLines, true>);
    r.add(130, "/cz_mx/", recharges);
    r.add(288, "/tx_mx/", withdrawals);
}

}  // namespace sim
