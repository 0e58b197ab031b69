#include <cstdlib>

#include "fuzz_input.h"
#include "net/reply_encoding.h"
#include "projects/channel_search_wire.h"
#include "receive/channel23_wire.h"

// The bytes of a channel-2/3 reply in either encoding, read as the client reads them and handed to the
// readers of those replies.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    const QString body = net::fromUtf8OrGbk(bytes);
    bool ascii = true;
    for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // Plain ASCII reads the same in either encoding.
    if (ascii && body != QString::fromLatin1(bytes)) std::abort();
    // What the validator takes for UTF-8, Qt's own decoder reads without loss (a leading byte-order mark
    // aside, which a decoder may drop).
    if (net::isValidUtf8(bytes) && !bytes.startsWith("\xEF\xBB\xBF") &&
        QString::fromUtf8(bytes).toUtf8() != bytes)
        std::abort();
    receive::readChannel23RentReply(body);
    receive::reuseOutcome(body);
    for (const QString& item : projects::channel2ProjectItems(body)) receive::channel2Target(item);
    for (const QString& item : projects::readOffersReply(body).items) receive::channel3Target(item);
    return 0;
}
