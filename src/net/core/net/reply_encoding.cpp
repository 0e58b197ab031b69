/*
 * Decides which of two encodings a byte string is in and turns it into text. The UTF-8 check walks
 * the bytes sequence by sequence and stops at the first malformed one; bytes that fail it, or hold
 * ASCII only, are read through GBK.
 */
#include "net/reply_encoding.h"

#include "net/gbk.h"

namespace net {
namespace {
bool holdsNonAscii(const QByteArray& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}
}  // namespace

bool isValidUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        qsizetype length = 0;
        // The allowed range of the first continuation byte rules out overlong forms, surrogates and
        // code points above U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 80 80 would be an overlong form and ED A0 80 the surrogate U+D800; both fail on
            // their second byte.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // Must come before p[i + 1] is read: a lone C3 at the end leaves 1 byte where 2 are
        // needed.
        if (n - i < length) return false;
        if (p[i + 1] < low || p[i + 1] > high) return false;
        for (qsizetype k = 2; k < length; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
        i += length;
    }
    return true;
}

QString fromUtf8OrGbk(const QByteArray& bytes) {
    // D6 D0, one GBK character, fails the check because D0 is no continuation byte.
    if (holdsNonAscii(bytes) && isValidUtf8(bytes)) return QString::fromUtf8(bytes);
    return fromGbk(bytes);
}

}  // namespace net
