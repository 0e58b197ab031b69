#include "sim/platform.h"

#include "sim/registry.h"
#include "sim/server.h"
#include "sim/state.h"
#include "sim/text.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <random>

namespace sim {

std::string formatCents(std::int64_t cents) {
    return text::cents(cents);
}
std::string utf8ToGbk(const std::string& utf8) {
    return text::toGbk(utf8);
}
std::string gbkToUtf8(const std::string& gbk) {
    return text::fromGbk(gbk);
}

namespace {

struct ActiveFault {
    Fault fault;
    int remaining = -1;  // < 0: until cleared
};

std::map<std::string, std::string> queryOf(const std::string& target) {
    std::map<std::string, std::string> q;
    const auto at = target.find('?');
    if (at == std::string::npos) {
        return q;
    }
    for (const auto& piece : text::split(target.substr(at + 1), "&")) {
        const auto eq = piece.find('=');
        q[text::percentDecode(piece.substr(0, eq))] =
            eq == std::string::npos ? std::string() : text::percentDecode(piece.substr(eq + 1));
    }
    return q;
}

std::string contentTypeOf(const std::string& path) {
    if (path.ends_with(".html") || path == "/1/yhsm" || path == "/zc/" || path.starts_with("/shop/")) {
        return "text/html; charset=utf-8";
    }
    return "text/plain";
}

}  // namespace

struct Platform::Impl {
    Options options;
    mutable std::mutex mutex;
    State state;
    Registry registry;
    Server server;
    std::vector<RecordedRequest> log;
    std::map<std::string, std::deque<std::pair<int, Reply>>> scripts;  // path -> (port, reply)
    std::map<std::string, ActiveFault> faults;
    std::mt19937 garbageRng{7u};
    int offset = 0;   // what start() bound; before it, the options' figures
    int webPort = 0;

    std::string host() const { return options.address + ":" + std::to_string(webPort); }

    std::optional<Fault> takeFault(const std::string& path) {
        for (const std::string& key : {path, std::string("*")}) {
            auto it = faults.find(key);
            if (it == faults.end()) {
                continue;
            }
            Fault f = it->second.fault;
            if (it->second.remaining > 0 && --it->second.remaining == 0) {
                faults.erase(it);
            }
            return f;
        }
        return std::nullopt;
    }

    std::optional<Reply> takeScript(const std::string& path, int servicePort) {
        auto it = scripts.find(path);
        if (it == scripts.end()) {
            return std::nullopt;
        }
        auto& q = it->second;
        for (auto qi = q.begin(); qi != q.end(); ++qi) {
            if (qi->first == 0 || qi->first == servicePort) {
                Reply r = std::move(qi->second);
                q.erase(qi);
                return r;
            }
        }
        return std::nullopt;
    }

    std::string garbage() {
        std::string g;
        const int n = 32 + static_cast<int>(garbageRng() % 64);
        for (int i = 0; i < n; ++i) {
            // 0xFF never occurs in GBK; mixing it in makes the body invalid GBK whatever the rest is.
            g += (i % 3 == 0) ? '\xFF' : static_cast<char>(0x80 + garbageRng() % 0x80);
        }
        return g;
    }

    bool sendResultLocked(const std::string& phone, bool success) {
        Rental* r = state.rentalOfPhone(phone);
        if (!r || !r->send || !r->submitted) {
            return false;
        }
        state.deliverSendResult(*r, success);
        return true;
    }

    bool deliverLocked(const std::string& phone, std::optional<std::string> text) {
        Rental* r = state.rentalOfPhone(phone);
        if (!r || r->send) {
            return false;
        }
        state.deliver(*r, std::move(text));
        return true;
    }

    static constexpr const char* kControlHelp =
        "/_sim/sms?phone=P[&text=T]                 the SMS of P's rental arrives now\n"
        "/_sim/send-result?phone=P&ok=1|0           the result of P's submitted send rental comes now\n"
        "/_sim/delays?sms=MS&send=MS                SMS and send-result delays (either; -1: only on "
        "request)\n"
        "/_sim/fault?path=P&kind=K[&times=N]        a fault for path P (\"*\": every path), N requests or "
        "until\n"
        "    kind=no-answer                         cleared; close without answering\n"
        "    kind=delay&ms=MS                       answer normally after MS\n"
        "    kind=cut-body                          promise more bytes than sent, then close\n"
        "    kind=garbage                           200 with bytes that are not GBK\n"
        "    kind=error-status&status=S[&body=B]    status S with body B\n"
        "    kind=interim                           \"100 Continue\" before the answer\n"
        "    kind=trickle[&piece=N&every=MS&total=N] the answer padded to N bytes, a piece every MS\n"
        "    kind=huge-body[&bytes=N]               the answer followed by filler up to N bytes\n"
        "    kind=redirect-loop                     302 back to the same target\n"
        "/_sim/clear-faults[?path=P]                remove the fault of P, or every fault\n"
        "/_sim/requests  /_sim/clear-requests  /_sim/rentals\n";

    static std::optional<int> number(const std::map<std::string, std::string>& q, const char* key) {
        auto it = q.find(key);
        if (it == q.end()) return std::nullopt;
        if (it->second == "-1") return -1;
        return text::parseInt(it->second);
    }

    // A fault described by the query of "/_sim/fault"; nullopt when the kind or a number is wrong.
    static std::optional<Fault> faultOf(const std::map<std::string, std::string>& q) {
        const auto kind = q.count("kind") ? q.at("kind") : std::string();
        if (kind == "no-answer") return NoAnswer{};
        if (kind == "cut-body") return CutBody{};
        if (kind == "garbage") return Garbage{};
        if (kind == "interim") return Interim{};
        if (kind == "redirect-loop") return RedirectLoop{};
        if (kind == "trickle") {
            Trickle t;
            const auto piece = number(q, "piece"), every = number(q, "every"), total = number(q, "total");
            if ((q.count("piece") && (!piece || *piece < 1)) || (q.count("every") && (!every || *every < 0)) ||
                (q.count("total") && (!total || *total < 0)))
                return std::nullopt;
            if (piece) t.pieceBytes = *piece;
            if (every) t.everyMs = *every;
            if (total) t.totalBytes = static_cast<std::size_t>(*total);
            return t;
        }
        if (kind == "huge-body") {
            HugeBody h;
            if (q.count("bytes")) {
                const auto bytes = number(q, "bytes");
                if (!bytes || *bytes < 0) return std::nullopt;
                h.bytes = static_cast<std::size_t>(*bytes);
            }
            return h;
        }
        if (kind == "delay") {
            const auto ms = number(q, "ms");
            if (!ms || *ms < 0) return std::nullopt;
            return Delay{*ms};
        }
        if (kind == "error-status") {
            const auto st = number(q, "status");
            if (!st || *st < 100 || *st > 599) return std::nullopt;
            return ErrorStatus{*st, q.count("body") ? q.at("body") : std::string()};
        }
        return std::nullopt;
    }

    Outcome control(const std::string& target) {
        const std::string path = target.substr(0, target.find('?'));
        auto q = queryOf(target);
        Outcome o;
        o.contentType = "text/plain; charset=utf-8";
        auto refuse = [&](const std::string& why) {
            o.status = 400;
            o.body = why + "\n";
        };
        if (path == "/_sim/sms") {
            std::optional<std::string> t;
            if (q.count("text")) t = q["text"];
            o.body = deliverLocked(q["phone"], t) ? "ok\n" : "not rented\n";
        } else if (path == "/_sim/send-result") {
            if (q["ok"] != "0" && q["ok"] != "1") {
                refuse("ok must be 1 or 0");
            } else {
                o.body = sendResultLocked(q["phone"], q["ok"] == "1") ? "ok\n" : "no submitted send rental\n";
            }
        } else if (path == "/_sim/delays") {
            const auto sms = number(q, "sms");
            const auto send = number(q, "send");
            if ((q.count("sms") && !sms) || (q.count("send") && !send) || (!sms && !send)) {
                refuse("sms=MS and/or send=MS, whole numbers or -1");
            } else {
                if (sms) state.smsDelayMs = *sms;
                if (send) state.sendResultDelayMs = *send;
                o.body = "ok\n";
            }
        } else if (path == "/_sim/fault") {
            const auto fault = faultOf(q);
            const auto times = q.count("times") ? number(q, "times") : std::optional<int>(-1);
            if (q["path"].empty() || !fault || !times || *times == 0 || *times < -1) {
                refuse(
                    "path=P&kind=no-answer|delay&ms=MS|cut-body|garbage|error-status&status=S[&body=B][&"
                    "times=N]");
            } else {
                faults[q["path"]] = ActiveFault{*fault, *times};
                o.body = "ok\n";
            }
        } else if (path == "/_sim/clear-faults") {
            if (q.count("path")) {
                faults.erase(q["path"]);
            } else {
                faults.clear();
            }
            o.body = "ok\n";
        } else if (path == "/_sim/requests") {
            for (const auto& r : log) {
                o.body += std::to_string(r.servicePort) + " " + r.target + "\n";
            }
            o.contentType = "text/plain";
        } else if (path == "/_sim/clear-requests") {
            log.clear();
            o.body = "ok\n";
        } else if (path == "/_sim/rentals") {
            state.advance(Clock::now());
            for (const auto& r : state.rentals) {
                o.body += r.user + " " + std::to_string(r.projectId) + " " + r.phone + " " +
                          (r.sms ? *r.sms : std::string("-")) + "\n";
            }
        } else {
            o.status = 404;
            o.body = kControlHelp;
        }
        return o;
    }

    Outcome dispatch(int servicePort, const std::string& target) {
        const auto now = Clock::now();
        std::lock_guard lock(mutex);
        const bool web = servicePort == kWebService;
        if (web && target.rfind("/_sim/", 0) == 0) {
            return control(target);
        }
        Request request;
        std::string path;
        if (web) {
            path = target.substr(0, target.find('?'));
        } else {
            request = parseTarget(servicePort, target, registry.knownPaths(servicePort));
            path = request.path;
        }
        log.push_back(RecordedRequest{servicePort, target, path, now});

        const std::optional<Fault> fault = takeFault(path);
        int extraDelay = 0;
        if (fault) {
            if (std::holds_alternative<NoAnswer>(*fault)) {
                Outcome o;
                o.kind = Outcome::Kind::Close;
                return o;
            }
            if (const auto* e = std::get_if<ErrorStatus>(&*fault)) {
                Outcome o;
                o.status = e->status;
                o.body = e->body;
                return o;
            }
            if (std::holds_alternative<Garbage>(*fault)) {
                Outcome o;
                o.body = garbage();
                return o;
            }
            if (const auto* dl = std::get_if<Delay>(&*fault)) {
                extraDelay = dl->ms;
            }
            if (std::holds_alternative<RedirectLoop>(*fault)) {
                Outcome o;
                o.status = 302;
                o.location = target;
                return o;
            }
        }

        Outcome o;
        if (auto script = takeScript(path, servicePort)) {
            o.status = script->status;
            o.body = std::move(script->body);
            o.delayMs = script->delayMs;
        } else if (web) {
            auto it = state.webFiles.find(path);
            if (it == state.webFiles.end()) {
                o.status = 404;
            } else {
                o.body = it->second;
                o.contentType = contentTypeOf(path);
            }
        } else if (const Handler* h = path.empty() ? nullptr : registry.find(servicePort, path)) {
            HandlerContext ctx{state, request, now};
            o.body = (*h)(ctx);
        } else {
            o.body = paramError();
        }
        o.delayMs += extraDelay;
        if (fault && std::holds_alternative<CutBody>(*fault)) {
            o.kind = Outcome::Kind::Cut;
        }
        if (fault && std::holds_alternative<Interim>(*fault)) o.interim = "HTTP/1.1 100 Continue\r\n\r\n";
        if (const auto* t = fault ? std::get_if<Trickle>(&*fault) : nullptr) {
            o.paddedTo = t->totalBytes;
            o.pieceBytes = t->pieceBytes;
            o.pieceEveryMs = t->everyMs;
        }
        if (const auto* h = fault ? std::get_if<HugeBody>(&*fault) : nullptr) o.paddedTo = h->bytes;
        return o;
    }

    // The web files that name the web host.
    std::map<std::string, std::string> hostWebFiles(const std::string& host) const {
        return {{"/1/1.txt", host},
                {"/1/goukadizhi_xinban.txt", "卡密购买地址：http://" + host + "/shop/1|备用购卡地址：http://" +
                                                 host + "/shop/2|批发购卡地址：http://" + host + "/shop/3"},
                {"/1/yaoqinglianjie.txt", "http://" + host + "/zc/?uid="}};
    }

    // Once the web port is known: the files that still name the host as it was before start() name it
    // as bound (a file a test has set stays as set).
    void renameWebHost(const std::string& before) {
        std::lock_guard lock(mutex);
        const auto now = hostWebFiles(host());
        for (const auto& [path, old] : hostWebFiles(before)) {
            auto it = state.webFiles.find(path);
            if (it != state.webFiles.end() && it->second == old) it->second = now.at(path);
        }
    }

    void setStandardWebFiles() {
        auto& w = state.webFiles;
        for (auto& [path, bytes] : hostWebFiles(host())) w[path] = std::move(bytes);
        w["/1/ip.txt"] = options.address;
        w["/1/qq.txt"] = "123456789";
        w["/1/yhdbb.txt"] = "bh:1.8";
        w["/1/denglugonggao.txt"] = options.demoData
                                        ? text::percentEncodeAll(
                                              "欢迎使用岚鹊（模拟平台）！演示账号 demo01，密码 demo123。"
                                              "取号后约3秒收到验证码，用完请释放号码。")
                                        : std::string();
        w["/1/yonghuduanhengfuguanggao.txt"] = text::toGbk(
            "新用户注册即送体验金|项目申请自动审核，一般15-30秒完成|邀请好友可获得对方消费的10%奖励");
        w["/1/gengxindizhi.html"] =
            "<!doctype html><meta charset=\"utf-8\"><title>下载新版本</title><h1>岚鹊用户端 下载</h1>"
            "<p>请从项目发布页下载最新版本。</p>";
        for (const char* shop : {"/shop/1", "/shop/2", "/shop/3"}) {
            w[shop] =
                "<!doctype html><meta charset=\"utf-8\"><title>卡密购买</title><h1>卡密购买（模拟）</h1>"
                "<p>演示卡密见模拟平台说明。</p>";
        }
        w["/zc/"] =
            "<!doctype html><meta charset=\"utf-8\"><title>注册</title><h1>岚鹊 注册（模拟）</h1>"
            "<p>请在用户端点击“注册账号”完成注册。</p>";
        w["/1/yhsm"] =
            "<!doctype html><meta charset=\"utf-8\"><title>使用说明</title><h1>遇到问题？</h1>"
            "<p>取号后请等待验证码；10分钟内未收到会自动释放。</p>";
        w["/index.html"] =
            "<!doctype html><meta charset=\"utf-8\"><title>岚鹊 网页版</title><h1>岚鹊 网页版（模拟）</h1>";
    }
};

Platform::Platform(Options options) : d(std::make_unique<Impl>()) {
    d->options = std::move(options);
    d->offset = d->options.portOffset;
    d->webPort = d->options.webPort;
    d->state.smsDelayMs = d->options.smsDelayMs;
    d->state.sendResultDelayMs = d->options.sendResultDelayMs;
    d->state.channelRepliesUtf8 = d->options.channelRepliesUtf8;
    registerAccountHandlers(d->registry);
    registerProjectHandlers(d->registry);
    registerNumberHandlers(d->registry);
    registerFinanceHandlers(d->registry);
    registerSendHandlers(d->registry);
    registerDockingHandlers(d->registry);
    registerRecordHandlers(d->registry);
    registerChannelHandlers(d->registry);
    d->setStandardWebFiles();
    if (d->options.demoData) {
        loadDemoData(d->state);
    }
}

Platform::~Platform() {
    stop();
}

bool Platform::start() {
    if (running()) return false;
    const bool choose = d->options.portOffset == kChooseOffset;
    // Offsets at which every service port is above 1024 and below 65536.
    std::uniform_int_distribution<int> offsets(2000, 65535 - 38123);
    std::mt19937 rng{std::random_device{}()};
    Impl* impl = d.get();
    for (int attempt = 0; attempt < (choose ? 64 : 1); ++attempt) {
        const int offset = choose ? offsets(rng) : d->options.portOffset;
        std::vector<std::pair<int, int>> ports;
        ports.emplace_back(d->options.webPort, kWebService);
        for (int p : kServicePorts) {
            ports.emplace_back(p + offset, p);
        }
        if (!d->server.start(d->options.address, ports, d->options.threads,
                             [impl](int servicePort, const std::string& target) {
                                 return impl->dispatch(servicePort, target);
                             }))
            continue;
        const std::string before = d->host();
        d->offset = offset;
        d->webPort = d->server.boundPort(kWebService);
        d->renameWebHost(before);
        return true;
    }
    return false;
}

void Platform::stop() {
    d->server.stop();
}

bool Platform::running() const {
    return d->server.running();
}

const Options& Platform::options() const {
    return d->options;
}

std::string Platform::webHost() const {
    return d->host();
}

std::string Platform::apiHost() const {
    return d->options.address;
}

int Platform::portOffset() const {
    return d->offset;
}

int Platform::listenPort(int servicePort) const {
    return servicePort == kWebService ? d->webPort : servicePort + d->offset;
}

std::vector<RecordedRequest> Platform::requests() const {
    std::lock_guard lock(d->mutex);
    return d->log;
}

std::vector<RecordedRequest> Platform::requestsTo(const std::string& path, int servicePort) const {
    std::lock_guard lock(d->mutex);
    std::vector<RecordedRequest> out;
    for (const auto& r : d->log) {
        if (r.path == path && (servicePort == 0 || r.servicePort == servicePort)) {
            out.push_back(r);
        }
    }
    return out;
}

void Platform::clearRequests() {
    std::lock_guard lock(d->mutex);
    d->log.clear();
}

void Platform::scriptNextReply(const std::string& path, Reply reply, int servicePort) {
    std::lock_guard lock(d->mutex);
    d->scripts[path].emplace_back(servicePort, std::move(reply));
}

void Platform::clearScriptedReplies() {
    std::lock_guard lock(d->mutex);
    d->scripts.clear();
}

void Platform::setFault(const std::string& path, Fault fault, int times) {
    std::lock_guard lock(d->mutex);
    if (times == 0) {
        d->faults.erase(path);
        return;
    }
    d->faults[path] = ActiveFault{std::move(fault), times};
}

void Platform::clearFault(const std::string& path) {
    std::lock_guard lock(d->mutex);
    d->faults.erase(path);
}

void Platform::clearFaults() {
    std::lock_guard lock(d->mutex);
    d->faults.clear();
}

void Platform::setWebFile(const std::string& path, std::string bytes) {
    std::lock_guard lock(d->mutex);
    d->state.webFiles[path] = std::move(bytes);
}

void Platform::removeWebFile(const std::string& path) {
    std::lock_guard lock(d->mutex);
    d->state.webFiles.erase(path);
}

std::optional<std::string> Platform::webFile(const std::string& path) const {
    std::lock_guard lock(d->mutex);
    auto it = d->state.webFiles.find(path);
    if (it == d->state.webFiles.end()) return std::nullopt;
    return it->second;
}

void Platform::addUser(User user) {
    std::lock_guard lock(d->mutex);
    const std::string name = user.name;
    d->state.users[name] = std::move(user);
}

std::optional<User> Platform::user(const std::string& name) const {
    std::lock_guard lock(d->mutex);
    auto it = d->state.users.find(name);
    if (it == d->state.users.end()) return std::nullopt;
    return it->second;
}

bool Platform::setBalance(const std::string& name, std::int64_t cents) {
    std::lock_guard lock(d->mutex);
    auto it = d->state.users.find(name);
    if (it == d->state.users.end()) return false;
    it->second.balanceCents = cents;
    return true;
}

bool Platform::setInviteBalance(const std::string& name, std::int64_t cents) {
    std::lock_guard lock(d->mutex);
    auto it = d->state.users.find(name);
    if (it == d->state.users.end()) return false;
    it->second.inviteBalanceCents = cents;
    return true;
}

void Platform::addProject(Project project) {
    std::lock_guard lock(d->mutex);
    const int id = project.id;
    d->state.projects[id] = std::move(project);
}

void Platform::removeProject(int id) {
    std::lock_guard lock(d->mutex);
    d->state.projects.erase(id);
}

std::optional<Project> Platform::project(int id) const {
    std::lock_guard lock(d->mutex);
    auto it = d->state.projects.find(id);
    if (it == d->state.projects.end()) return std::nullopt;
    return it->second;
}

std::vector<Project> Platform::projects() const {
    std::lock_guard lock(d->mutex);
    std::vector<Project> out;
    for (const auto& [id, p] : d->state.projects) out.push_back(p);
    return out;
}

void Platform::setFavourites(const std::string& user, std::vector<std::string> entries) {
    std::lock_guard lock(d->mutex);
    d->state.favourites[user] = std::move(entries);
}

std::vector<std::string> Platform::favourites(const std::string& user) const {
    std::lock_guard lock(d->mutex);
    auto it = d->state.favourites.find(user);
    return it == d->state.favourites.end() ? std::vector<std::string>{} : it->second;
}

void Platform::setExclusiveJoined(const std::string& user, std::set<int> ids) {
    std::lock_guard lock(d->mutex);
    d->state.exclusiveJoined[user] = std::move(ids);
}

std::set<int> Platform::exclusiveJoined(const std::string& user) const {
    std::lock_guard lock(d->mutex);
    auto it = d->state.exclusiveJoined.find(user);
    return it == d->state.exclusiveJoined.end() ? std::set<int>{} : it->second;
}

void Platform::setSendFavourites(const std::string& user, std::vector<std::string> entries) {
    std::lock_guard lock(d->mutex);
    d->state.sendFavourites[user] = std::move(entries);
}

void Platform::addDocking(Docking docking) {
    std::lock_guard lock(d->mutex);
    if (Docking* old = d->state.docking(docking.code)) {
        *old = std::move(docking);
    } else {
        d->state.dockings.push_back(std::move(docking));
    }
}

void Platform::joinDocking(const std::string& user, const std::string& code, bool paused) {
    std::lock_guard lock(d->mutex);
    if (const Docking* dk = d->state.docking(code)) {
        d->state.join(user, *dk, paused);
    }
}

std::vector<std::pair<std::string, bool>> Platform::joinedDockings(const std::string& user) const {
    std::lock_guard lock(d->mutex);
    std::vector<std::pair<std::string, bool>> out;
    if (auto it = d->state.joined.find(user); it != d->state.joined.end()) {
        for (const auto& j : it->second) out.emplace_back(j.code, j.paused);
    }
    return out;
}

void Platform::addChannel2Project(Channel2Project project) {
    std::lock_guard lock(d->mutex);
    const int id = project.id;
    d->state.channel2[id] = std::move(project);
}

void Platform::addExclusiveProject(int id, std::string name) {
    std::lock_guard lock(d->mutex);
    d->state.exclusiveProjects[id] = std::move(name);
}

void Platform::addExclusiveOffer(ExclusiveOffer offer) {
    std::lock_guard lock(d->mutex);
    d->state.offers.push_back(std::move(offer));
}

void Platform::addCard(const std::string& code, std::int64_t faceCents) {
    std::lock_guard lock(d->mutex);
    d->state.cards[code] = Card{faceCents, {}};
}

bool Platform::cardUsed(const std::string& code) const {
    std::lock_guard lock(d->mutex);
    auto it = d->state.cards.find(code);
    return it != d->state.cards.end() && !it->second.usedBy.empty();
}

void Platform::setNumberPool(std::vector<Number> numbers) {
    std::lock_guard lock(d->mutex);
    d->state.pool = std::move(numbers);
}

void Platform::addNumber(Number number) {
    std::lock_guard lock(d->mutex);
    d->state.pool.push_back(std::move(number));
}

std::vector<Number> Platform::numberPool() const {
    std::lock_guard lock(d->mutex);
    return d->state.pool;
}

std::vector<Rental> Platform::rentals() const {
    std::lock_guard lock(d->mutex);
    d->state.advance(Clock::now());
    return d->state.rentals;
}

std::vector<std::string> Platform::usedNumbers(const std::string& user, int projectId) const {
    std::lock_guard lock(d->mutex);
    auto it = d->state.used.find({user, projectId});
    return it == d->state.used.end() ? std::vector<std::string>{} : it->second;
}

std::set<std::string> Platform::blacklist(const std::string& user, int projectId) const {
    std::lock_guard lock(d->mutex);
    auto it = d->state.blacklists.find({user, projectId});
    return it == d->state.blacklists.end() ? std::set<std::string>{} : it->second;
}

void Platform::setSmsDelayMs(int ms) {
    std::lock_guard lock(d->mutex);
    d->state.smsDelayMs = ms;
}

void Platform::setChannelRepliesUtf8(bool on) {
    std::lock_guard lock(d->mutex);
    d->state.channelRepliesUtf8 = on;
}

void Platform::setSendResultDelayMs(int ms) {
    std::lock_guard lock(d->mutex);
    d->state.sendResultDelayMs = ms;
}

bool Platform::deliverSendResultNow(const std::string& phone, bool success) {
    std::lock_guard lock(d->mutex);
    return d->sendResultLocked(phone, success);
}

bool Platform::deliverSmsNow(const std::string& phone, std::optional<std::string> text) {
    std::lock_guard lock(d->mutex);
    return d->deliverLocked(phone, std::move(text));
}

void Platform::setLastCodeTime(const std::string& phone, std::string text) {
    std::lock_guard lock(d->mutex);
    d->state.lastCodeTimes[phone] = std::move(text);
}

void Platform::setAnnouncement(std::string text) {
    std::lock_guard lock(d->mutex);
    d->state.announcement = std::move(text);
}

std::string Platform::announcement() const {
    std::lock_guard lock(d->mutex);
    return d->state.announcement;
}

}  // namespace sim
