#include "account/login_wire.h"
#include "finance/balance_wire.h"
#include "fuzz_input.h"
#include "receive/extraction_rules.h"
#include "receive/rent_wire.h"
#include "receive/poll_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [reply, rules] = fuzzsupport::twoTexts(data, size);
    receive::parseRentReply(reply);
    const receive::FetchReply fetch = receive::parseFetchReply(reply);
    receive::extractCode(fetch.sms, rules);
    receive::extractCode(reply, rules);
    receive::parseReRentReply(reply);
    receive::parseDateTimeText(reply);
    receive::projectIdOf(reply);
    account::parseLoginReply(reply);
    finance::parseBalances(reply);
    return 0;
}
