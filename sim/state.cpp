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
    }
}

void State::deliver(Rental& rental, std::optional<std::string> textOverride) {
    std::string sms;
    if (textOverride) {
        sms = *textOverride;
    } else {
        char code[16];
        std::snprintf(code, sizeof code, "%06u", static_cast<unsigned>(rng() % 1000000u));
        std::string tpl;
        std::string name = "项目";
        if (auto it = projects.find(rental.projectId); it != projects.end()) {
            tpl = it->second.smsTemplate;
            name = it->second.name;
            if (const auto cut = name.find("(发送号码"); cut != std::string::npos) {
                name.resize(cut);
            }
        }
        if (tpl.empty()) {
            tpl = "【" + name + "】您的验证码为{code}，请在5分钟内使用";
        }
        sms = text::replaceAll(tpl, "{code}", code);
    }
    rental.sms = std::move(sms);
    rental.smsDueAt.reset();
    lastCodeTimes[rental.phone] = text::lastCodeTime(std::chrono::system_clock::now());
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
    // Names and passwords are compared as UTF-8, so the raw GBK values are converted first.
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

// Finds the first rental of the phone, whoever the user is; rental() also matches user and
// project.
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

// Matches by address, so the argument must point into `rentals`; a copy removes nothing. Pointers
// to later rentals are invalid afterwards.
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
        // Unsigned arithmetic wraps on long input. "12" gives 49*31+50 = 1569, which puts the time
        // 24 hours, 26 minutes and 9 seconds back.
        h = h * 31u + static_cast<unsigned char>(c);
    }
    const auto t =
        std::chrono::system_clock::now() - std::chrono::hours(24) - std::chrono::seconds(h % 86400u);
    // Stored so that later calls return the same text; otherwise it would move with the current
    // time.
    return lastCodeTimes[phone] = text::lastCodeTime(t);
}

}  // namespace sim
