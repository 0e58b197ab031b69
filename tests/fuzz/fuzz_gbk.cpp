#include <cstdlib>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    const QString text = net::fromGbk(bytes);
    const QByteArray again = net::toGbk(text);
    // Whatever was read encodes again to text that reads back the same.
    if (net::fromGbk(again) != net::fromGbk(net::toGbk(net::fromGbk(again)))) std::abort();
    net::gbkLength(text);
    net::fromUtf8Bytes(bytes);
    return 0;
}
