// Project endpoints on service port 83: catalogue (format A), favourites (format B),
// add favourite (format C), remove favourite. Applications ("/sq_dx/", "/sq_xmmccfpd/") come later.
#include "sim/registry.h"
#include "sim/text.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace sim {
namespace {

// The id of a stored favourite (its text before the first "#c-").
std::optional<int> favouriteId(const std::string& entry) {
    return text::parseInt(std::string_view(entry).substr(0, entry.find("#c-")));
}

bool isSend(const State& st, int id, const std::string& entry) {
    if (auto it = st.projects.find(id); it != st.projects.end()) {
        return it->second.send;
    }
    return text::contains(entry, "发送号码");
}

std::vector<int> favouriteIds(const State& st, const std::string& user) {
    std::vector<int> ids;
    if (auto it = st.favourites.find(user); it != st.favourites.end()) {
        for (const auto& e : it->second) {
            if (auto id = favouriteId(e)) {
                ids.push_back(*id);
            }
        }
    }
    return ids;
}

std::string joinIds(const std::vector<int>& ids) {
    std::vector<std::string> parts;
    for (int id : ids) {
        parts.push_back(std::to_string(id));
    }
    return text::join(parts, ",");
}

// Format A: "id#c-name#c-price#c-type" lines (type "1" receive, "2" send) joined by CR LF, then the
// status line "已收藏:<ids , separated> 已加入专属:<ids , separated>".
std::string catalogue(HandlerContext& c) {
    if (!hasParams(c.request, {"lx", "ss"}) || *c.request.raw("lx") != "1") {
        return paramError();
    }
    User* u = c.state.authenticate(c.request);
    if (!u) {
        return authError();
    }
    const std::string keyword = c.request.text("ss");
    std::string body;
    for (const auto& [id, p] : c.state.projects) {
        const std::string ids = std::to_string(id);
        if (!keyword.empty() && !text::contains(ids, keyword) && !text::contains(p.name, keyword)) {
            continue;
        }
        body +=
            ids + "#c-" + p.name + "#c-" + text::cents(p.priceCents) + "#c-" + (p.send ? "2" : "1") + "\r\n";
    }
    const auto& excl = c.state.exclusiveJoined[u->name];
    body += "已收藏:" + joinIds(favouriteIds(c.state, u->name)) +
            " 已加入专属:" + joinIds(std::vector<int>(excl.begin(), excl.end()));
    return answer(body);
}

// Format B: "id#c-name#c-price#c+" per favourite in the order added; an exclusive-joined favourite
// carries a fourth field "专属项目". With l=1 the send favourites: the send projects of the favourites,
// then the send-only favourites not listed yet.
std::string favourites(HandlerContext& c) {
    if (c.request.repeated) {
        return paramError();
    }
    User* u = c.state.authenticate(c.request);
    if (!u) {
        return authError();
    }
    const bool sendOnly = c.request.has("l") && *c.request.raw("l") == "1";
    std::vector<std::string> entries;
    for (const auto& e : c.state.favourites[u->name]) {
        if (!sendOnly || isSend(c.state, favouriteId(e).value_or(0), e)) {
            entries.push_back(e);
        }
    }
    if (sendOnly) {
        for (const auto& e : c.state.sendFavourites[u->name]) {
            bool listed = false;
            for (const auto& l : entries) {
                listed = listed || favouriteId(l) == favouriteId(e);
            }
            if (!listed) entries.push_back(e);
        }
    }
    const auto& excl = c.state.exclusiveJoined[u->name];
    std::string body;
    for (const auto& e : entries) {
        const auto id = favouriteId(e);
        if (!id) {
            continue;
        }
        body += e;
        if (excl.count(*id)) {
            body += "#c-专属项目";
        }
        body += "#c+";
    }
    return answer(body);
}

// id = "ID#c-NAME#c-PRICE" (format C) or a bare id: stored as sent.
std::string addFavourite(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {"id"}, refusal);
    if (!u) {
        return refusal;
    }
    std::string entry = c.request.text("id");
    const auto id = favouriteId(entry);
    auto pit = id ? c.state.projects.find(*id) : c.state.projects.end();
    if (pit == c.state.projects.end()) {
        return answer("0|收藏失败，项目不存在");
    }
    if (!text::contains(entry, "#c-")) {
        entry += "#c-" + pit->second.name + "#c-" + text::cents(pit->second.priceCents);
    }
    auto& favs = c.state.favourites[u->name];
    for (const auto& e : favs) {
        if (favouriteId(e) == id) {
            return answer("1|收藏成功");
        }
    }
    favs.push_back(entry);
    return answer("1|收藏成功");
}

std::string removeFavourite(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {"id"}, refusal);
    if (!u) {
        return refusal;
    }
    const auto id = favouriteId(c.request.text("id"));
    size_t removed = 0;
    for (auto* list : {&c.state.favourites[u->name], &c.state.sendFavourites[u->name]}) {
        const auto before = list->size();
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [&](const std::string& e) { return id && favouriteId(e) == id; }),
                    list->end());
        removed += before - list->size();
    }
    if (removed == 0) {
        return answer("0|取消收藏失败，未收藏该项目");
    }
    return answer("1|取消收藏成功");
}

// The display name of a project (a send project's name without "(发送号码:…)").
std::string displayName(const std::string& name) {
    return name.substr(0, name.find("(发送号码"));
}

bool nameTaken(const State& st, const std::string& name) {
    for (const auto& [id, p] : st.projects) {
        if (displayName(p.name) == name) return true;
    }
    return false;
}

// An SMS template: its first run of four or more digits (the sample code) becomes the code.
std::string templateOf(const std::string& sample) {
    for (size_t i = 0; i < sample.size();) {
        size_t j = i;
        while (j < sample.size() && sample[j] >= '0' && sample[j] <= '9') ++j;
        if (j - i >= 4) return sample.substr(0, i) + "{code}" + sample.substr(j);
        i = j == i ? i + 1 : j;
    }
    return {};
}

// Name check (283): m (percent-encoded), dx, l=1.
std::string checkName(HandlerContext& c) {
    std::string refusal;
    if (!signedIn(c, {"m", "dx", "l"}, refusal)) return refusal;
    if (*c.request.raw("l") != "1") return paramError();
    const std::string name = decodedText(c.request, "m");
    if (name.empty()) return answer("0|项目名称不能为空");
    if (nameTaken(c.state, name)) return answer("0|项目已经存在，请更换项目名称");
    return answer("1|项目名称可以使用");
}

// Application (83): l=1 with m and dx (receive project), l=2 with m and hm (send project), values
// percent-encoded. Approved at once: the project is in the catalogue from now on.
std::string apply(HandlerContext& c) {
    std::string refusal;
    if (!signedIn(c, {"m", "l"}, refusal)) return refusal;
    const std::string l = *c.request.raw("l");
    if ((l != "1" || !c.request.has("dx")) && (l != "2" || !c.request.has("hm"))) return paramError();
    const std::string name = decodedText(c.request, "m");
    if (name.empty()) return answer("0|项目名称不能为空");
    if (nameTaken(c.state, name)) return answer("0|项目已经存在，请更换项目名称");
    Project p;
    p.id = c.state.nextProjectId();
    if (l == "1") {
        const std::string sample = decodedText(c.request, "dx");
        if (!text::contains(sample, "【") || !text::contains(sample, "】")) {
            return answer("0|短信模板格式不正确，缺少【或】");
        }
        p.name = name;
        p.priceCents = 50;
        p.smsTemplate = templateOf(sample);
    } else {
        const std::string numbers = decodedText(c.request, "hm");
        for (const auto& n : text::split(numbers, "#")) {
            if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos) {
                return answer("0|发送号码格式不正确");
            }
        }
        p.name = name + "(发送号码:" + numbers + ")";
        p.priceCents = 100;
        p.send = true;
    }
    c.state.projects[p.id] = p;
    return answer("1|申请成功，项目ID:" + std::to_string(p.id));
}

}  // namespace

void registerProjectHandlers(Registry& r) {
    r.add(283, "/sq_xmmccfpd/", checkName);
    r.add(83, "/sq_dx/", apply);
    r.add(83, "/liebiao_xm/", catalogue);
    r.add(83, "/xiangmu_ysc/", favourites);
    r.add(83, "/xiangmu_shouchan/", addFavourite);
    r.add(83, "/xiangmu_qxsc/", removeFavourite);
}

}  // namespace sim
