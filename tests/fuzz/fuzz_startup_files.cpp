#include <cstdlib>

#include "app/host_wire.h"
#include "app/version_wire.h"
#include "fuzz_input.h"
#include "net/text_routines.h"

// The web host's files read at start-up: the server list, "/1/ip.txt", the version file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString file = fuzzsupport::bodyOf(data, size);
    app::versionFileMatches(file, QStringLiteral("1.8"));
    net::percentDecode(file);
    // Whatever a file names as a host is a host alone: nothing that could steer a request elsewhere.
    for (const QString& host : {app::webHostFromList(file), app::apiHostFromFile(file)}) {
        for (const QChar c : host)
            if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'.' && c != u'-' && c != u':') std::abort();
    }
    if (app::apiHostFromFile(file).contains(u':')) std::abort();
    return 0;
}
