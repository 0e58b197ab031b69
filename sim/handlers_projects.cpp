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

}  // namespace

void registerProjectHandlers(Registry& r) {
    r.add(83, "/liebiao_xm/", catalogue);
    r.add(83, "/xiangmu_ysc/", favourites);
    r.add(83, "/xiangmu_shouchan/", addFavourite);
    r.add(83, "/xiangmu_qxsc/", removeFavourite);
}

}  // namespace sim
