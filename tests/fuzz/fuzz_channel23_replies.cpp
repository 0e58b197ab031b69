#include "fuzz_input.h"
#include "projects/channel_search_wire.h"
#include "receive/channel23_wire.h"

// The body stands for a reply or a list item; the second text for a row's id and price columns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [body, column] = fuzzsupport::twoTexts(data, size);
    receive::readChannel23RentReply(body);
    receive::reuseOutcome(body);
    receive::channel23FilterValue(body);
    receive::specifiedNumberProblem(body);
    receive::channel23SmsLogLine(column, body);
    receive::channel23SegmentFilter(body.split(QLatin1Char('/')));
    receive::channel2Target(body);
    receive::channel3Target(body);
    for (const QString& item : projects::channel2ProjectItems(body)) receive::channel2Target(item);
    for (const QString& item : projects::readOffersReply(body).items) receive::channel3Target(item);
    receive::bareProjectId(column);
    for (const auto channel : {receive::Channel23::Two, receive::Channel23::Three}) {
        receive::isPolledRow(channel, column, body);
        receive::reuseTarget(channel, column, body, body);
    }
    return 0;
}
