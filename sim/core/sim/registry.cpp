#include "sim/registry.h"

#include "sim/text.h"

namespace sim {

namespace {

// The endpoint catalogue of the contract: path per service port.
const std::vector<std::pair<int, std::vector<std::string>>>& catalogue() {
    static const std::vector<std::pair<int, std::vector<std::string>>> c = {
        {82, {"/sign/", "/ZC/", "/xg_mm/", "/xg_zl/", "/xg_aq/"}},
        {83, {"/liebiao_xm/", "/xiangmu_ysc/", "/xiangmu_shouchan/", "/xiangmu_qxsc/", "/sq_dx/"}},
        {283, {"/sq_xmmccfpd/"}},
        {85,
         {"/yh_zs_lb/", "/yh_zs_gk_lb/", "/yh_zs_jr/", "/yh_zs_sc/", "/yh_zs_fhzt/", "/yh_gx/", "/zdtk/"}},
        {81, {"/yh_qh/"}},
        {107, {"/yh_sf/", "/yh_lh/"}},
        {6581, {"/km/"}},
        {38123, {"/yh_qm/", "/tj/"}},
        {130, {"/yh_mx/", "/yh_mx_s/", "/tj_mx/", "/tj_mx_s/", "/cz_mx/"}},
        {288, {"/tx_mx/"}},
        {1780, {"/fdx_tj/"}},
        {1500, {"/yh_qh/", "/yh_qh/liebiao_ss/", "/yh_sf/", "/yh_lh/", "/yh_zdqh/"}},
        {1600,
         {"/yh_qh/liebiao_zsss/", "/yh_qh/liebiao_zsjz/", "/yh_zsqh/", "/yh_zssf/", "/yh_zslh/",
          "/yh_zszdqh/"}},
    };
    return c;
}

}  // namespace

Registry::Registry() {
    for (const auto& [port, paths] : catalogue()) {
        paths_[port] = paths;
    }
}

void Registry::add(int servicePort, const std::string& path, Handler handler) {
    auto& known = paths_[servicePort];
    bool found = false;
    for (const auto& p : known) {
        found = found || p == path;
    }
    if (!found) {
        known.push_back(path);
    }
    handlers_[{servicePort, path}] = std::move(handler);
}

const Handler* Registry::find(int servicePort, const std::string& path) const {
    auto it = handlers_.find({servicePort, path});
    return it == handlers_.end() ? nullptr : &it->second;
}

const std::vector<std::string>& Registry::knownPaths(int servicePort) const {
    static const std::vector<std::string> none;
    auto it = paths_.find(servicePort);
    return it == paths_.end() ? none : it->second;
}

std::string answer(std::string_view utf8) {
    return text::toGbk(utf8);
}

std::string paramError() {
    return answer("0|参数错误");
}

std::string authError() {
    return answer("0|账号或密码错误");
}

bool hasParams(const Request& request, std::initializer_list<std::string_view> keys) {
    if (request.repeated) {
        return false;
    }
    for (auto k : keys) {
        if (!request.has(k)) {
            return false;
        }
    }
    return true;
}

std::string decodedText(const Request& request, std::string_view key) {
    const std::string* raw = request.raw(key);
    return raw ? decodedText(*raw) : std::string();
}

std::string decodedText(const std::string& raw) {
    std::string bytes = text::percentDecode(raw);
    return text::isUtf8(bytes) ? bytes : text::fromGbk(raw);
}

User* signedIn(HandlerContext& c, std::initializer_list<std::string_view> keys, std::string& refusal) {
    if (!hasParams(c.request, keys)) {
        refusal = paramError();
        return nullptr;
    }
    User* u = c.state.authenticate(c.request);
    if (!u) refusal = authError();
    return u;
}

}  // namespace sim
