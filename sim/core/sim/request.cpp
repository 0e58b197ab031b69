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

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Undoes the client transport's escaping of bytes that cannot stand in a request line: "%XX" for
// bytes 0x00–0x20 and 0x7F. Every other "%" is data and stays as it is.
std::string unescapeLineBytes(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            const int hi = hexValue(s[i + 1]);
            const int lo = hexValue(s[i + 2]);
            const int v = hi * 16 + lo;
            if (hi >= 0 && lo >= 0 && (v <= 0x20 || v == 0x7F)) {
                out += static_cast<char>(v);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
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
            std::string key = unescapeLineBytes(piece.substr(0, eq));
            std::string value =
                eq == std::string_view::npos ? std::string() : unescapeLineBytes(piece.substr(eq + 1));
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
