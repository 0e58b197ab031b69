#include "fuzz_input.h"
#include "projects/channel_search_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [body, key] = fuzzsupport::twoTexts(data, size);
    projects::unescapeSlashes(body);
    for (const QString& element : projects::replyElements(body)) {
        projects::markedValue(element, key);
        const projects::OfferValues offer = projects::offerValues(element);
        const QString price = projects::offerPriceText(offer.yhj);
        const QString online = projects::offerOnlineText(offer.zxky);
        projects::isListedOffer(price, online);
        // The text built from an offer is read back for its price, so the reader also meets the
        // writer's own output.
        projects::offerPriceOf(projects::offerItemText(offer));
    }
    projects::channel2ProjectItems(body);
    for (const QString& item : projects::channel3ProjectItems(body)) projects::exclusiveProjectId(item);
    const projects::OffersReply offers = projects::readOffersReply(body);
    for (const QString& item : offers.items) projects::offerPriceOf(item);
    projects::orderedByPrice(body.split(QLatin1Char('\n')));
    return 0;
}
