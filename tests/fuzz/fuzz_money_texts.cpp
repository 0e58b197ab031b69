#include "account/maintenance_wire.h"
#include "account/registration_wire.h"
#include "finance/invite_wire.h"
#include "finance/recharge_wire.h"
#include "finance/withdraw_wire.h"
#include "fuzz_input.h"
#include "projects/application_wire.h"

// The web files (shop links, invite link) are UTF-8; the answers of the money and account requests GBK.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [body, user] = fuzzsupport::twoTexts(data, size);
    const QString utf8 = QString::fromUtf8(fuzzsupport::bytesOf(data, size));
    // Both decodings come from the same bytes, but body stops at the first NUL while the UTF-8
    // text covers the whole input.
    for (const QString& file : {body, utf8}) {
        for (const QString& caption : finance::shopLinkCaptions(file)) finance::shopLinkTarget(caption);
        finance::inviteLink(file, user);
    }
    const QString code = finance::cleanCardCode(body);
    // Repairing and sending get the cleaned code, and only when checkCardCode's result tests
    // false, so these two are not run on codes it objects to.
    if (!finance::checkCardCode(code)) {
        finance::repairFaceValue(code);
        finance::cardCodeToSend(code);
    }
    finance::rechargeNotice(body, false);
    finance::rechargeNotice(body, true);
    finance::checkWithdrawal(body);
    finance::withdrawalAccepted(body);
    finance::autoConversionOn(body);
    account::changeSucceeded(body);
    account::registrationSucceeded(body);
    projects::projectExists(body);
    projects::receiveApplicationMessage(body);
    projects::checkReceiveApplication(body, user);
    projects::checkSendApplication(body, user);
    return 0;
}
