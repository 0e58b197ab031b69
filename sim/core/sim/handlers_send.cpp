// Send-SMS endpoint on service port 1780: "/fdx_tj/" submits the SMS of a send rental. Renting, release
// and blacklist of send rentals go through the channel-1 endpoints; "/yh_qm/" answers their result.
#include "sim/registry.h"
#include "sim/text.h"

namespace sim {
namespace {

// The send numbers of a send project's name "显示名(发送号码:a#b)".
std::vector<std::string> sendNumbers(const std::string& name) {
    const auto at = name.find("发送号码:");
    if (at == std::string::npos) return {};
    const auto from = at + std::string_view("发送号码:").size();
    const auto end = name.find(')', from);
    return text::split(name.substr(from, end == std::string::npos ? std::string::npos : end - from), "#");
}

// id, send, phone, content. The content is the last parameter and runs to the end of the target, read raw
// as the contract sends it: GBK text as typed, "#", "=", "?", "/" and "%" being data like any other byte.
// Only the transport's escapes of the bytes that cannot stand in a request line (space, controls) are
// undone; a "%26" stays the three characters it is.
std::string submit(HandlerContext& c) {
    const std::string& target = c.request.target;
    const auto at = target.find("&content=");
    if (at == std::string::npos) {
        return paramError();
    }
    const Request head =
        parseTarget(c.request.servicePort, std::string_view(target).substr(0, at), {c.request.path});
    HandlerContext hc{c.state, head, c.now};
    std::string refusal;
    User* u = signedIn(hc, {"id", "send", "phone"}, refusal);
    if (!u) {
        return refusal;
    }
    const std::string content = text::fromGbk(unescapeLineBytes(std::string_view(target).substr(at + 9)));
    const auto id = text::parseInt(*head.raw("id"));
    const auto pit = id ? c.state.projects.find(*id) : c.state.projects.end();
    if (pit == c.state.projects.end()) {
        return answer("0|项目不存在");
    }
    if (!pit->second.send) {
        return answer("0|提交失败，该项目不是发送项目");
    }
    Rental* r = c.state.rental(u->name, *id, *head.raw("phone"));
    if (!r) {
        return answer("0|提交失败，号码不存在或已释放");
    }
    const std::string send = head.text("send");
    bool known = false;
    for (const auto& n : sendNumbers(pit->second.name)) {
        known = known || (!n.empty() && n == send);
    }
    if (!known) {
        return answer("0|提交失败，发送号码不正确");
    }
    if (content.find_first_not_of(" \t\r\n") == std::string::npos) {
        return answer("0|提交失败，发送内容不能为空");
    }
    if (r->submitted) {
        return answer("0|提交失败，该号码已提交过发送内容");
    }
    r->submitted = true;
    r->sendNumber = send;
    r->content = content;
    if (c.state.sendResultDelayMs >= 0) {
        r->resultDueAt = c.now + std::chrono::milliseconds(c.state.sendResultDelayMs);
    }
    return answer("1|提交成功");
}

}  // namespace

void registerSendHandlers(Registry& r) {
    r.add(1780, "/fdx_tj/", submit);
}

}  // namespace sim
