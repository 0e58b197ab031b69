// The simulated platform: a stateful stand-in for the SMS-verification platform, for tests and the demo.
//
// It serves the web host files on one port and the API on the thirteen service ports of the contract
// (each plus a port offset), keeps users, projects, favourites, numbers, rentals, SMS and blacklists,
// records every request target byte for byte, and lets a test script replies and inject faults.
//
// Text in the state and in this API is UTF-8; the wire is GBK (the platform converts at the boundary).
// Web files are raw bytes, served exactly as set. Money is in cents.
//
// Written from the platform's side of the contract; it shares no code with the client.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace sim {

// The thirteen API service ports of the contract (before the offset).
inline constexpr int kServicePorts[] = {81, 82, 83, 85, 107, 130, 283, 288, 1500, 1600, 1780, 6581, 38123};
// Service port recorded for requests to the web host.
inline constexpr int kWebService = 0;
// Options::portOffset: let start() choose an offset at which every service port is free.
inline constexpr int kChooseOffset = -1;

// The defaults take ports nobody else holds: a web port the system hands out and an offset chosen at
// start, so any number of platforms (and test runs) share the machine. The program and a fixed setup
// name their ports.
struct Options {
    std::string address = "127.0.0.1";  // must be in 127.0.0.0/8
    int portOffset = kChooseOffset;     // added to every service port; kChooseOffset: chosen at start
    int webPort = 0;                    // the web host's port (no offset); 0: any free port
    bool demoData = true;               // load the deterministic demo data set
    int smsDelayMs = 3000;              // SMS arrives this long after renting; < 0: only by deliverSmsNow
    int sendResultDelayMs = 3000;       // a send result comes this long after the submission; < 0: only by
                                        // deliverSendResultNow
    int threads = 2;                    // io threads
    bool channelRepliesUtf8 = false;    // channels 2 and 3 (ports 1500, 1600) answer in UTF-8, not GBK
};

// A scripted reply (one-shot). Body bytes go out as they are (GBK for API answers).
struct Reply {
    std::string body;
    int status = 200;
    int delayMs = 0;
};

// Faults, per path or for every path ("*").
struct NoAnswer {};  // read the request, close the connection without answering
struct Delay {
    int ms = 0;
};                  // wait, then answer normally
struct CutBody {};  // Content-Length larger than what is sent, then close
struct Garbage {};  // 200 with random bytes that are not valid GBK
struct ErrorStatus {
    int status = 500;
    std::string body;
};  // this status with this body
struct Interim {};  // "HTTP/1.1 100 Continue" first, then the normal answer
struct Trickle {
    int pieceBytes = 2400;
    int everyMs = 2000;
    std::size_t totalBytes = 4 * 1024 * 1024;
};  // the normal answer (the handler runs) padded to totalBytes, written a piece at a time
struct HugeBody {
    std::size_t bytes = 100 * 1024 * 1024;
};  // the normal answer (the handler runs) followed by filler lines up to `bytes`, streamed
struct RedirectLoop {};  // 302 back to the same target, before any handler runs
using Fault = std::variant<NoAnswer, Delay, CutBody, Garbage, ErrorStatus, Interim, Trickle, HugeBody, RedirectLoop>;

struct RecordedRequest {
    int servicePort = 0;  // 81, 82, … (not the offset port); kWebService for the web host
    std::string target;   // raw request target bytes exactly as received
    std::string path;     // the endpoint path matched ("/yh_qh/", "/1/ip.txt", …); "" when none matched
    std::chrono::steady_clock::time_point time;
};

struct User {
    std::string name;
    std::string password;
    std::int64_t balanceCents = 0;
    std::int64_t inviteBalanceCents = 0;
    std::string securityQuestion;
    std::string securityAnswer;
    std::string contactQq;
    std::string realName;  // account holder's name
    std::string alipayAccount;
    std::string accountType = "用户";  // "商户" for merchant accounts
    std::string referrer;
    bool autoConversion = false;  // "满50自动转换": an invite balance of 50.00 or more moves to the balance
};

struct Project {
    int id = 0;        // ≥ 1000
    std::string name;  // send projects: "显示名(发送号码:a#b)"
    std::int64_t priceCents = 0;
    bool send = false;        // send-SMS project
    std::string smsTemplate;  // "{code}" is replaced by the code; empty:
                              // "【name】您的验证码为{code}，请在5分钟内使用"
    bool sendFails = false;   // send projects: submitted SMS end in "发送失败"
};

// An exclusive docking a merchant offers; users join it by its code.
struct Docking {
    std::string code;  // more than 12 bytes
    int projectId = 0;
    std::int64_t priceCents = 0;
    int supply = 0;  // card supply count
    std::string merchant;
    std::string created;    // "2026-01-05"
    bool isPublic = false;  // listed by "/yh_zs_gk_lb/"
};

// A project of the channel-2 catalogue (ids of their own, not shared with channel 1).
struct Channel2Project {
    int id = 0;
    std::string name;
    std::int64_t priceCents = 0;
};

// A card merchant's offer for an exclusive project (channel 3).
struct ExclusiveOffer {
    std::string uid;  // "<project id>-<code>"
    int projectId = 0;
    std::string yhj;   // the merchant's price as text ("2.00", "10.6667"); the user pays 1.5 times it
    std::string zxky;  // "在线:35 可用:12"
    std::string hd;    // number segments "165/170"; empty: any
};

struct Number {
    std::string phone;     // 11 digits
    int operatorCode = 1;  // 1 移动, 2 联通, 3 电信
    std::string region;    // e.g. "北京"
    int card = 2;          // 1 virtual, 2 real
};

struct Rental {
    std::string user;
    int projectId = 0;  // channel 1: catalogue id; 2: channel-2 id; 3: exclusive project id
    std::string phone;
    int channel = 1;
    std::string projectName;  // name used for the SMS text and the records
    std::int64_t priceCents = 0;
    std::chrono::steady_clock::time_point rentedAt;
    std::optional<std::chrono::steady_clock::time_point> smsDueAt;  // empty: only deliverSmsNow
    std::optional<std::string> sms;                                 // set once the SMS arrived
    // Send projects: the submission and its result.
    bool send = false;
    bool submitted = false;
    std::string sendNumber;
    std::string content;
    std::optional<std::chrono::steady_clock::time_point> resultDueAt;  // empty: only deliverSendResultNow
    std::optional<bool> sendSucceeded;                                 // set once the result came
};

// Format helpers shared by the handlers and the tests.
std::string formatCents(std::int64_t cents);  // 150 -> "1.50"
std::string utf8ToGbk(const std::string& utf8);
std::string gbkToUtf8(const std::string& gbk);

class Platform {
public:
    explicit Platform(Options options = {});
    ~Platform();  // stops
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // False if the address is not loopback or a port cannot be bound (with a chosen offset: at none of
    // the offsets tried).
    bool start();
    void stop();
    bool running() const;
    const Options& options() const;

    // What start() bound (before it: the options' figures).
    std::string webHost() const;            // "address:webPort"
    std::string apiHost() const;            // "address"
    int portOffset() const;                 // added to every service port
    int listenPort(int servicePort) const;  // servicePort + offset; kWebService -> the web port

    // Request log.
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& path, int servicePort = 0) const;
    void clearRequests();

    // Scripted replies: one-shot, FIFO per path (and port; 0 = any port).
    void scriptNextReply(const std::string& path, Reply reply, int servicePort = 0);
    void clearScriptedReplies();

    // Faults: path or "*"; times < 0 until cleared, else for that many requests.
    void setFault(const std::string& path, Fault fault, int times = -1);
    void clearFault(const std::string& path);
    void clearFaults();

    // Web files (raw bytes). Removing one makes it answer 404 with an empty body.
    void setWebFile(const std::string& path, std::string bytes);
    void removeWebFile(const std::string& path);
    std::optional<std::string> webFile(const std::string& path) const;

    // Users.
    void addUser(User user);  // replaces a user of the same name
    std::optional<User> user(const std::string& name) const;
    bool setBalance(const std::string& name, std::int64_t cents);
    bool setInviteBalance(const std::string& name, std::int64_t cents);

    // Catalogue.
    void addProject(Project project);  // replaces a project of the same id
    void removeProject(int id);
    std::optional<Project> project(int id) const;
    std::vector<Project> projects() const;

    // Favourites: the "id#c-name#c-price" texts (format C, UTF-8), in the order added.
    void setFavourites(const std::string& user, std::vector<std::string> entries);
    std::vector<std::string> favourites(const std::string& user) const;
    void setExclusiveJoined(const std::string& user, std::set<int> ids);
    std::set<int> exclusiveJoined(const std::string& user) const;
    // Send-only favourites: listed by "/xiangmu_ysc/…&l=1" after the send projects of the favourites.
    void setSendFavourites(const std::string& user, std::vector<std::string> entries);

    // Dockings: the merchants' offers, and the ones a user joined (code, paused).
    void addDocking(Docking docking);  // replaces one of the same code
    void joinDocking(const std::string& user, const std::string& code, bool paused = false);
    std::vector<std::pair<std::string, bool>> joinedDockings(const std::string& user) const;

    // Channels 2 and 3.
    void addChannel2Project(Channel2Project project);
    void addExclusiveProject(int id, std::string name);  // name as listed: "[50012]…"
    void addExclusiveOffer(ExclusiveOffer offer);
    // Whether the channel-2 and channel-3 services answer in UTF-8 instead of GBK (the default).
    void setChannelRepliesUtf8(bool on);

    // Money: recharge card codes (usable once), the auto-conversion switch.
    void addCard(const std::string& code, std::int64_t faceCents);
    bool cardUsed(const std::string& code) const;

    // Number pool, rentals, SMS, blacklists.
    void setNumberPool(std::vector<Number> numbers);
    void addNumber(Number number);
    std::vector<Number> numberPool() const;
    std::vector<Rental> rentals() const;  // current rentals (SMS due by now delivered)
    std::vector<std::string> usedNumbers(const std::string& user, int projectId) const;
    std::set<std::string> blacklist(const std::string& user, int projectId) const;
    void setSmsDelayMs(int ms);
    void setSendResultDelayMs(int ms);
    // Makes the result of a submitted send rental of this phone come now. False when nothing was submitted.
    bool deliverSendResultNow(const std::string& phone, bool success);
    // Makes the SMS of the current rental of this phone arrive now (text: the project's template, or
    // the given text). False when the phone is not rented.
    bool deliverSmsNow(const std::string& phone, std::optional<std::string> text = std::nullopt);
    // Last-code time shown for a phone ("2026年12月14日12时30分5秒").
    void setLastCodeTime(const std::string& phone, std::string text);

    // Login field 9.
    void setAnnouncement(std::string text);
    std::string announcement() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

}  // namespace sim
