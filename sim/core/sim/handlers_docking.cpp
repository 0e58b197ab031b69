// Docking endpoints on service port 85: my dockings "/yh_zs_lb/", public dockings "/yh_zs_gk_lb/", join
// "/yh_zs_jr/", delete "/yh_zs_sc/", pause or resume "/yh_zs_fhzt/".
#include "sim/registry.h"
#include "sim/text.h"

namespace sim {
namespace {

// "status#c-code#c-project name#c-price#c-project id#c-supply#c-merchant#c-created#c-公开|私有#c+".
std::string record(const State& st, const Docking& d, const std::string& status) {
    std::string name = "项目" + std::to_string(d.projectId);
    if (auto it = st.projects.find(d.projectId); it != st.projects.end()) {
        name = it->second.name;
    }
    const std::vector<std::string> fields = {status,
                                             d.code,
                                             name,
                                             text::cents(d.priceCents),
                                             std::to_string(d.projectId),
                                             std::to_string(d.supply),
                                             d.merchant,
                                             d.created,
                                             d.isPublic ? "公开" : "私有"};
    return text::join(fields, "#c-") + "#c+";
}

std::string mine(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {}, refusal);
    if (!u) return refusal;
    std::string body;
    for (const auto& j : c.state.joined[u->name]) {
        if (const Docking* d = c.state.docking(j.code)) {
            body += record(c.state, *d, j.paused ? "暂停" : "正常");
        }
    }
    return answer(body);
}

std::string published(HandlerContext& c) {
    std::string refusal;
    if (!signedIn(c, {}, refusal)) return refusal;
    std::string body;
    for (const auto& d : c.state.dockings) {
        if (d.isPublic) body += record(c.state, d, "正常");
    }
    return answer(body);
}

std::string join(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {"d"}, refusal);
    if (!u) return refusal;
    const Docking* d = c.state.docking(c.request.text("d"));
    if (!d) return answer("0|对接码不存在");
    if (c.state.joinedDocking(u->name, d->code)) return answer("0|您已加入该对接");
    c.state.join(u->name, *d, false);
    return answer("1|加入对接成功");
}

std::string remove(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {"d"}, refusal);
    if (!u) return refusal;
    const std::string code = c.request.text("d");
    if (!c.state.joinedDocking(u->name, code)) return answer("0|删除失败，您未加入该对接");
    c.state.leave(u->name, code);
    return answer("1|删除对接成功");
}

// The same request pauses a running docking and resumes a paused one.
std::string toggle(HandlerContext& c) {
    std::string refusal;
    User* u = signedIn(c, {"d"}, refusal);
    if (!u) return refusal;
    JoinedDocking* j = c.state.joinedDocking(u->name, c.request.text("d"));
    if (!j) return answer("0|操作失败，您未加入该对接");
    j->paused = !j->paused;
    return answer(j->paused ? "1|暂停对接成功" : "1|恢复对接成功");
}

}  // namespace

void registerDockingHandlers(Registry& r) {
    r.add(85, "/yh_zs_lb/", mine);
    r.add(85, "/yh_zs_gk_lb/", published);
    r.add(85, "/yh_zs_jr/", join);
    r.add(85, "/yh_zs_sc/", remove);
    r.add(85, "/yh_zs_fhzt/", toggle);
}

}  // namespace sim
