#include "fuzz_input.h"
#include "store/record_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    const QString key = net::fromGbk(bytes);
    store::recordLevels(key);
    store::fieldFileName(key);
    store::joinPath(key.split(QLatin1Char('/')));
    return 0;
}
