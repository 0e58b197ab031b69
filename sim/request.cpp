#include "sim/request.h"

#include "sim/text.h"

namespace sim {

const std::string* Request::raw(std::string_view key) const {
    for (const auto& [k, v] : params) {
        if (k == key) {
            return &v;
        }
    }
    return nullptr;
}

std::string Request::text(std::string_view key) const {
    const std::string* v = raw(key);
    return v ? text::fromGbk(*v) : std::string();
}

Request parseTarget(int servicePort, std::string_view target, const std::vector<std::string>& knownPaths) {
    Request r;
    r.servicePort = servicePort;
    r.target = std::string(target);
    size_t best = 0;
    for (const auto& p : knownPaths) {
        if (p.size() > best && target.substr(0, p.size()) == p) {
            best = p.size();
            r.path = p;
        }
    }
    if (r.path.empty()) {
        return r;
    }
    std::string_view rest = target.substr(best);
    size_t pos = 0;
    while (pos <= rest.size()) {
        size_t amp = rest.find('&', pos);
        if (amp == std::string_view::npos) amp = rest.size();
        std::string_view piece = rest.substr(pos, amp - pos);
        if (!piece.empty()) {
            const size_t eq = piece.find('=');
            std::string key(piece.substr(0, eq));
            std::string value = eq == std::string_view::npos ? std::string() : std::string(piece.substr(eq + 1));
            if (r.has(key)) {
                r.repeated = true;
            }
            r.params.emplace_back(std::move(key), std::move(value));
        }
        pos = amp + 1;
    }
    return r;
}

}  // namespace sim
