#include <cstdlib>

#include "fuzz_input.h"
#include "net/cookie_store.h"
#include "net/http_request.h"
#include "net/transfer.h"
#include "net/wire_url.h"

// What the client takes from an answer's header block and body: header values, the Set-Cookie lines
// and their merge into what was sent, the Location of a redirect, and the body in its charset. The
// input is a header block, then (after the first NUL) a body or a second cookie text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray all = fuzzsupport::bytesOf(data, size);
    const qsizetype cut = all.indexOf('\0');
    const QByteArray headers = cut < 0 ? all : all.left(cut);
    const QByteArray rest = cut < 0 ? QByteArray() : all.mid(cut + 1);

    for (const char* name : {"Content-Type", "Location", "Set-Cookie", "Content-Length", ""})
        net::headerValue(headers, name);
    const QByteArray received = net::receivedCookies(headers);
    const QByteArray merged = net::mergeCookies(rest, received);
    if (merged.count(';') >= net::kMostCookiesPerHost) std::abort();
    // Merging again changes nothing: every name is held once.
    if (net::mergeCookies(merged, merged) != merged) std::abort();

    const QByteArray location = net::headerValue(headers, "Location");
    for (const QByteArray& current :
         {QByteArray("http://127.0.0.1:81/yh_qm/a=1&b=#2"), QByteArray("https://h/x/y?z"), rest}) {
        const QByteArray next = net::resolveRedirect(current, location);
        const net::WireUrl wire = net::splitWireUrl(next);
        // A target that reaches the wire carries no byte that could end the request line.
        for (const char c : wire.target)
            if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) std::abort();
    }
    net::splitWireUrl(rest);
    net::bodyTextIn(net::headerValue(headers, "Content-Type"), rest);
    net::bodyTextIn(headers, rest);
    return 0;
}
