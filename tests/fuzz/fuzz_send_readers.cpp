#include "fuzz_input.h"
#include "send/send_projects.h"
#include "send/send_wire.h"
#include "send/take_count.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [body, name] = fuzzsupport::twoTexts(data, size);
    send::isSendProjectName(body);
    send::readSendProjectName(body);
    send::displayNameOfItem(body);
    for (const send::SendProjectFill& fill : {send::sendFavouritesFill(body), send::sendSearchFill(body)}) {
        for (const QString& item : fill.projectItems)
            send::sendNumbersFor(fill.directory, send::displayNameOfItem(item));
        send::sendNumbersFor(fill.directory, name);
    }
    send::sendNumbersFor(body, name);
    send::readTakeReply(body);
    send::stopsTaking(body);
    send::submitSucceeded(body);
    send::readResultReply(body);
    send::isProjectId(body);
    send::isPolledProjectId(body);
    send::readTakeCount(body);
    return 0;
}
