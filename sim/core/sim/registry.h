// Handlers by (service port, path). One file per endpoint family registers its handlers.
#pragma once

#include "sim/request.h"
#include "sim/state.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sim {

struct HandlerContext {
    State& state;
    const Request& request;
    Clock::time_point now;
};

// Returns the answer body (GBK bytes). Runs with the state's mutex held; must be quick.
using Handler = std::function<std::string(HandlerContext&)>;

class Registry {
public:
    Registry();  // knows every path of the contract's endpoint catalogue
    void add(int servicePort, const std::string& path, Handler handler);
    const Handler* find(int servicePort, const std::string& path) const;
    const std::vector<std::string>& knownPaths(int servicePort) const;

private:
    std::map<std::pair<int, std::string>, Handler> handlers_;
    std::map<int, std::vector<std::string>> paths_;
};

// Common answers (GBK).
std::string answer(std::string_view utf8);  // UTF-8 text -> GBK body
std::string paramError();                   // "0|参数错误"
std::string authError();                    // "0|账号或密码错误"

// True when every key is present (and no key repeated).
bool hasParams(const Request& request, std::initializer_list<std::string_view> keys);

// A value the client sends percent-encoded (UTF-8 bytes as "%XX"), as UTF-8 text. A value that does not
// decode to UTF-8 is read as the GBK text it is.
std::string decodedText(const Request& request, std::string_view key);
// The same for a raw value.
std::string decodedText(const std::string& raw);

// The signed-in user of a request that must carry `keys`; nullptr with `refusal` set to the parameter or
// account error otherwise.
User* signedIn(HandlerContext& c, std::initializer_list<std::string_view> keys, std::string& refusal);

void registerAccountHandlers(Registry& registry);
void registerProjectHandlers(Registry& registry);
void registerNumberHandlers(Registry& registry);
void registerFinanceHandlers(Registry& registry);
void registerSendHandlers(Registry& registry);
void registerDockingHandlers(Registry& registry);
void registerRecordHandlers(Registry& registry);
void registerChannelHandlers(Registry& registry);

// Loads the deterministic demo data set into an empty state.
void loadDemoData(State& state);

}  // namespace sim
