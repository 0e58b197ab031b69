#include "app/version_wire.h"
#include "fuzz_input.h"
#include "net/text_routines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString file = fuzzsupport::bodyOf(data, size);
    app::versionFileMatches(file, QStringLiteral("1.8"));
    net::percentDecode(file);
    return 0;
}
