// Renting and giving back numbers, shared by the three channels and the send panel: the filters, the
// choice of a number, the rental record, release and blacklist.
#pragma once

#include "sim/registry.h"

#include <string>
#include <vector>

namespace sim {

struct NumberFilter {
    int op = 0;    // 0 any; 1 移动, 2 联通, 3 电信, 4 广电
    int card = 0;  // 0 any; 1 virtual, 2 real
    std::string region;
    std::vector<std::string> excluded;  // number prefixes never handed out
    std::vector<std::string> allowed;   // number prefixes to choose from; empty: any
    bool skipUsed = true;  // loop "1" (or empty): numbers this user rented for the project before
};

// Reads operator, region, card, loop and the optional filer of a request. Operator and card come as
// digits (channel 1, send panel) or as the item texts of channels 2 and 3 ("中国移动", "虚拟"); filer
// as "165|170|" or "165|170". False when a value is not one of those.
bool readFilter(const Request& request, NumberFilter& filter);

// The first fitting free number in pool order; nullptr with `refusal` (UTF-8) "0|暂无可用号码" (the
// filters leave nothing) or "0|暂无卡商有可用卡" (no free number at all).
const Number* pickNumber(State& st, const std::string& user, int projectId, const NumberFilter& filter,
                         std::string& refusal);
// A given number that this user may rent for the project; nullptr with `refusal` (UTF-8) otherwise.
const Number* givenNumber(State& st, const std::string& user, int projectId, const std::string& phone,
                          std::string& refusal);

struct RentalTerms {
    int channel = 1;
    int projectId = 0;
    std::string projectName;
    std::int64_t priceCents = 0;
    bool send = false;  // a send rental waits for "/fdx_tj/" and gets no SMS
};
// Records the rental, remembers the number as used, charges the price, schedules the SMS.
Rental& startRental(HandlerContext& c, User& u, const RentalTerms& terms, const Number& n);

// Release: false when this user holds no such rental.
bool releaseNumber(State& st, const std::string& user, int projectId, const std::string& phone);
// Blacklist (also releases): false when this user never rented the number for the project.
bool blacklistNumber(State& st, const std::string& user, int projectId, const std::string& phone);

}  // namespace sim
