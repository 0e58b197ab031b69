// The platform's state. Guarded by the Platform's mutex: every function here expects it held.
#pragma once

#include "sim/platform.h"
#include "sim/request.h"

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sim {

using Clock = std::chrono::steady_clock;
using UserProject = std::pair<std::string, int>;

// One received SMS, kept for the records after the rental ended.
struct SmsRecord {
    std::string user;
    int projectId = 0;
    std::string projectName;
    std::string phone;
    std::int64_t priceCents = 0;
    std::string text;
    std::string time;  // "2026-12-14 12:30:05"
};

struct JoinedDocking {
    std::string code;
    bool paused = false;
};

struct Card {
    std::int64_t faceCents = 0;
    std::string usedBy;  // empty: not used yet
};

struct RechargeRecord {
    std::string user;
    std::string code;
    std::int64_t faceCents = 0;
    std::string time;
    std::string result;
};

struct WithdrawalRecord {
    std::string user;
    std::string name;     // account holder's name
    std::string account;  // Alipay account
    std::int64_t amountCents = 0;
    std::string time;
    std::string result;  // "处理中", "已到账", …
    bool urgent = false;
};

// The referrer's reward for an SMS of a referred user: 10% of its price, rounded down to the cent.
inline std::int64_t referralReward(std::int64_t priceCents) {
    return priceCents / 10;
}

struct State {
    std::map<std::string, User> users;
    std::map<int, Project> projects;
    std::map<std::string, std::vector<std::string>> favourites;  // format C texts, UTF-8
    std::map<std::string, std::set<int>> exclusiveJoined;
    std::vector<Number> pool;
    std::vector<Rental> rentals;
    std::map<UserProject, std::vector<std::string>> used;  // numbers a user has rented for a project
    std::map<UserProject, std::set<std::string>> blacklists;
    std::map<std::string, std::string> lastCodeTimes;  // phone -> "2026年…秒"
    std::string announcement;
    std::map<std::string, std::string> webFiles;                     // path -> raw bytes
    std::map<std::string, std::vector<std::string>> sendFavourites;  // send-only favourites, format C
    std::vector<Docking> dockings;                                   // in the order created
    std::map<std::string, std::vector<JoinedDocking>> joined;        // user -> dockings in join order
    std::vector<SmsRecord> smsRecords;                               // oldest first
    std::map<std::string, Card> cards;
    std::vector<RechargeRecord> recharges;      // oldest first
    std::vector<WithdrawalRecord> withdrawals;  // oldest first
    std::map<int, Channel2Project> channel2;
    std::map<int, std::string> exclusiveProjects;  // id -> name as listed ("[50012]…")
    std::vector<ExclusiveOffer> offers;
    int smsDelayMs = 3000;
    int sendResultDelayMs = 3000;
    bool channelRepliesUtf8 = false;  // channels 2 and 3 answer in UTF-8
    std::mt19937 rng{20261214u};

    // Delivers every SMS and send result whose time has come.
    void advance(Clock::time_point now);
    void deliverSendResult(Rental& rental, bool success);
    // Adds to a user's invite balance; with auto-conversion on, 50.00 or more moves to the balance.
    void creditInvite(User& user, std::int64_t cents);
    Docking* docking(const std::string& code);
    JoinedDocking* joinedDocking(const std::string& user, const std::string& code);
    // Joining marks the docking's project exclusive-joined for the user; leaving the last docking of a
    // project clears the mark.
    void join(const std::string& user, const Docking& docking, bool paused);
    void leave(const std::string& user, const std::string& code);
    int nextProjectId() const;  // above every catalogue id
    // The SMS of a rental (template with a fresh code); records the number's last-code time.
    void deliver(Rental& rental, std::optional<std::string> text);
    // The logged-in user of the request (username and password match), nullptr otherwise.
    User* authenticate(const Request& request);
    const Number* number(const std::string& phone) const;
    Rental* rentalOfPhone(const std::string& phone);
    Rental* rental(const std::string& user, int projectId, const std::string& phone);
    void removeRental(const Rental* rental);
    std::string lastCodeTimeOf(const std::string& phone);
};

}  // namespace sim
