#include "sim/state.h"

#include "sim/text.h"

#include <algorithm>
#include <cstdio>

namespace sim {

void State::advance(Clock::time_point now) {
    for (auto& r : rentals) {
        if (!r.sms && r.smsDueAt && *r.smsDueAt <= now) {
            deliver(r, std::nullopt);
        }
        if (!r.sendSucceeded && r.resultDueAt && *r.resultDueAt <= now) {
            auto it = projects.find(r.projectId);
            deliverSendResult(r, it == projects.end() || !it->second.sendFails);
        }
    }
}

void State::deliverSendResult(Rental& rental, bool success) {
    rental.sendSucceeded = success;
    rental.resultDueAt.reset();
    lastCodeTimes[rental.phone] = text::lastCodeTime(std::chrono::system_clock::now());
}

void State::creditInvite(User& user, std::int64_t cents) {
    user.inviteBalanceCents += cents;
    if (user.autoConversion && user.inviteBalanceCents >= 5000) {
        user.balanceCents += user.inviteBalanceCents;
        user.inviteBalanceCents = 0;
    }
}

Docking* State::docking(const std::string& code) {
    for (auto& d : dockings) {
        if (d.code == code) {
            return &d;
        }
    }
    return nullptr;
}

JoinedDocking* State::joinedDocking(const std::string& user, const std::string& code) {
    for (auto& j : joined[user]) {
        if (j.code == code) {
            return &j;
        }
    }
    return nullptr;
}

void State::join(const std::string& user, const Docking& d, bool paused) {
    if (JoinedDocking* j = joinedDocking(user, d.code)) {
        j->paused = paused;
    } else {
        joined[user].push_back(JoinedDocking{d.code, paused});
    }
    exclusiveJoined[user].insert(d.projectId);
}

void State::leave(const std::string& user, const std::string& code) {
    auto& mine = joined[user];
    mine.erase(
        std::remove_if(mine.begin(), mine.end(), [&](const JoinedDocking& j) { return j.code == code; }),
        mine.end());
    const Docking* d = docking(code);
    if (!d) return;
    for (const auto& j : mine) {
        const Docking* other = docking(j.code);
        if (other && other->projectId == d->projectId) return;
    }
    exclusiveJoined[user].erase(d->projectId);
}

int State::nextProjectId() const {
    int id = 2000;
    for (const auto& [pid, p] : projects) {
        id = std::max(id, pid);
    }
    return id + 1;
}

void State::deliver(Rental& rental, std::optional<std::string> textOverride) {
    std::string sms;
    if (textOverride) {
        sms = *textOverride;
    } else {
        char code[16];
        std::snprintf(code, sizeof code, "%06u", static_cast<unsigned>(rng() % 1000000u));
        std::string tpl;
        std::string name = rental.projectName.empty() ? "项目" : rental.projectName;
        if (auto it = projects.find(rental.projectId); rental.channel == 1 && it != projects.end()) {
            tpl = it->second.smsTemplate;
            name = it->second.name;
        }
        if (!name.empty() && name.front() == '[' && text::contains(name, "]")) {
            name = name.substr(name.find(']') + 1);  // an exclusive project's "[id]name"
        }
        if (tpl.empty()) {
            tpl = "【" + name + "】您的验证码为{code}，请在5分钟内使用";
        }
        sms = text::replaceAll(tpl, "{code}", code);
    }
    const auto wallNow = std::chrono::system_clock::now();
    smsRecords.push_back(SmsRecord{rental.user, rental.projectId, rental.projectName, rental.phone,
                                   rental.priceCents, sms, text::dateTime(wallNow)});
    if (auto u = users.find(rental.user); u != users.end() && !u->second.referrer.empty()) {
        if (auto ref = users.find(u->second.referrer); ref != users.end()) {
            creditInvite(ref->second, referralReward(rental.priceCents));
        }
    }
    rental.sms = std::move(sms);
    rental.smsDueAt.reset();
    lastCodeTimes[rental.phone] = text::lastCodeTime(wallNow);
}

User* State::authenticate(const Request& request) {
    if (request.repeated) {
        return nullptr;
    }
    const std::string* name = request.raw("username");
    const std::string* password = request.raw("password");
    if (!name || !password) {
        return nullptr;
    }
    auto it = users.find(text::fromGbk(*name));
    if (it == users.end() || it->second.password != text::fromGbk(*password)) {
        return nullptr;
    }
    return &it->second;
}

const Number* State::number(const std::string& phone) const {
    for (const auto& n : pool) {
        if (n.phone == phone) {
            return &n;
        }
    }
    return nullptr;
}

Rental* State::rentalOfPhone(const std::string& phone) {
    for (auto& r : rentals) {
        if (r.phone == phone) {
            return &r;
        }
    }
    return nullptr;
}

Rental* State::rental(const std::string& user, int projectId, const std::string& phone) {
    for (auto& r : rentals) {
        if (r.user == user && r.projectId == projectId && r.phone == phone) {
            return &r;
        }
    }
    return nullptr;
}

void State::removeRental(const Rental* rental) {
    rentals.erase(
        std::remove_if(rentals.begin(), rentals.end(), [&](const Rental& r) { return &r == rental; }),
        rentals.end());
}

std::string State::lastCodeTimeOf(const std::string& phone) {
    auto it = lastCodeTimes.find(phone);
    if (it != lastCodeTimes.end()) {
        return it->second;
    }
    // A number that never received a code on this platform: a fixed time one day back, per phone.
    unsigned h = 0;
    for (char c : phone) {
        h = h * 31u + static_cast<unsigned char>(c);
    }
    const auto t =
        std::chrono::system_clock::now() - std::chrono::hours(24) - std::chrono::seconds(h % 86400u);
    return lastCodeTimes[phone] = text::lastCodeTime(t);
}

}  // namespace sim
