#include "net/gbk.h"

#include <iconv.h>

#include <cerrno>

namespace net {
namespace {

// Runs one iconv conversion over the whole input. `onInvalid` is called for a byte sequence the
// converter rejects; it appends the replacement and says how many input bytes to skip.
template <typename OnInvalid>
QByteArray convert(const char* to, const char* from, const QByteArray& input, OnInvalid onInvalid) {
    QByteArray out;
    if (input.isEmpty()) return out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;
    out.reserve(input.size() * 2);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - outLeft));
        if (rc != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (a cut sequence at the end): replace and skip.
        size_t skip = onInvalid(out, in, inLeft);
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

}  // namespace

QByteArray toGbk(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return convert("GBK//TRANSLIT", "UTF-8", utf8,
                   [](QByteArray& out, const char* in, size_t left) -> size_t {
                       out.append('?');
                       // Skip one whole UTF-8 sequence.
                       const auto lead = static_cast<unsigned char>(*in);
                       size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
                       return len > left ? left : len;
                   });
}

QString fromGbk(const QByteArray& bytes) {
    const QByteArray utf8 =
        convert("UTF-8", "GBK", bytes, [](QByteArray& out, const char*, size_t) -> size_t {
            out.append("\xEF\xBF\xBD");
            return 1;
        });
    return QString::fromUtf8(utf8);
}

qsizetype gbkLength(const QString& text) {
    return toGbk(text).size();
}

QString fromUtf8Bytes(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);
}

}  // namespace net
