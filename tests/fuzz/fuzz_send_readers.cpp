/*
 * Passes one fuzz input to the readers of send project names, lists, take replies and results,
 * ignoring what they return.
 */
#include "fuzz_input.h"
#include "send/send_projects.h"
#include "send/send_wire.h"
#include "send/take_count.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [body, name] = fuzzsupport::twoTexts(data, size);
    sending::isSendProjectName(body);
    sending::readSendProjectName(body);
    sending::displayNameOfItem(body);
    // Each fill's directory is searched with names taken from its own items, which can match, and
    // then with the free second text, which may not.
    for (const sending::SendProjectFill& fill : {sending::sendFavouritesFill(body), sending::sendSearchFill(body)}) {
        for (const QString& item : fill.projectItems)
            sending::sendNumbersFor(fill.directory, sending::displayNameOfItem(item));
        sending::sendNumbersFor(fill.directory, name);
    }
    // Here the raw body itself serves as the directory.
    sending::sendNumbersFor(body, name);
    sending::readTakeReply(body);
    sending::stopsTaking(body);
    sending::submitSucceeded(body);
    sending::readResultReply(body);
    sending::isProjectId(body);
    sending::isPolledProjectId(body);
    sending::readTakeCount(body);
    return 0;
}
