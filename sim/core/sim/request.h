// The platform's reading of a request target: the endpoint path, then "&"-separated pairs split at the
// first "=". There is no "?"; values are GBK bytes, not percent-encoded unless a Part says so. The one
// escape undone here is the client transport's: "%XX" for a byte 0x00–0x20 or 0x7F (space, controls,
// DEL), which cannot stand in a request line. Any other "%" is part of the value.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim {

struct Request {
    int servicePort = 0;
    std::string target;                                       // raw bytes as received
    std::string path;                                         // matched endpoint path, "" when none matched
    std::vector<std::pair<std::string, std::string>> params;  // in wire order, values raw GBK bytes
    bool repeated = false;                                    // a key occurred twice

    // Raw (GBK) value of the first pair with this key, nullptr when absent.
    const std::string* raw(std::string_view key) const;
    bool has(std::string_view key) const { return raw(key) != nullptr; }
    // Value decoded from GBK to UTF-8 ("" when absent).
    std::string text(std::string_view key) const;
};

// Undoes the client transport's escapes ("%XX" for bytes 0x00–0x20 and 0x7F); other "%" stay.
std::string unescapeLineBytes(std::string_view s);

// Matches the longest of `knownPaths` that starts the target, then splits the rest into pairs.
Request parseTarget(int servicePort, std::string_view target, const std::vector<std::string>& knownPaths);

}  // namespace sim
