/*
 * Calls the text cutting and percent coding routines with a fuzzed text, marker and start
 * position.
 */
#include "fuzz_input.h"
#include "net/text_routines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [text, marker] = fuzzsupport::twoTexts(data, size);
    // The first byte gives a start from 0 to 7, so 65 gives 1; an empty input has no byte to read
    // and uses 1.
    const int start = size > 0 ? data[0] % 8 : 1;
    net::textBetween(text, marker, marker.left(1), start);
    net::textBetween(text, marker.left(2), marker.mid(2), start, true);
    net::textAfterLast(text, marker);
    net::textAfterLast(text, marker, true);
    net::textBefore(text, marker);
    const QString decoded = net::percentDecode(text);
    net::percentEncode(decoded);
    net::removeSpaces(text);
    net::splitFields(text, marker.left(3));
    return 0;
}
