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
    std::map<std::string, std::string> webFiles;  // path -> raw bytes
    int smsDelayMs = 3000;
    std::mt19937 rng{20261214u};

    // Delivers every SMS whose time has come.
    void advance(Clock::time_point now);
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
