/*
 * Cuts, cleans and recodes strings with functions that keep no state between calls. The cutting
 * functions share one convention: a marker that is not found gives an empty string, so a caller
 * cannot tell a missing marker from an empty value. The percent functions work on UTF-8 bytes
 * rather than characters, so one character may become several escapes.
 */
#include "net/text_routines.h"

#include "net/gbk.h"
#include "net/typed_text.h"

namespace net {
namespace {

const QString kQuoteToken = QStringLiteral("#引号");

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// The markers are taken by value because the token is replaced in them. With front a=#引号, back #引号
// and the text a="x", the front is found at 0, the rest is x" and the back at 1 leaves x.
QString textBetween(const QString& text, QString front, QString back, int start, bool caseSensitive) {
    front.replace(kQuoteToken, QStringLiteral("\""));
    back.replace(kQuoteToken, QStringLiteral("\""));
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Turns the 1-based start into an index: 5 gives 4, while 1, 0 and negative values search from
    // the beginning.
    const qsizetype from = start > 1 ? start - 1 : 0;
    const qsizetype frontAt = text.indexOf(front, from, cs);
    if (frontAt < 0) return {};
    const QString rest = text.mid(frontAt + front.size());
    const qsizetype backAt = rest.indexOf(back, 0, cs);
    if (backAt < 0) return {};
    return rest.left(backAt);
}

QString textAfterLast(const QString& text, const QString& marker, bool caseInsensitive) {
    const qsizetype at =
        text.lastIndexOf(marker, -1, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    if (at < 0) return {};
    return text.mid(at + marker.size());
}

QString textBefore(const QString& text, const QString& marker) {
    const qsizetype at = text.indexOf(marker);
    if (at < 0) return {};
    return text.left(at);
}

QString percentDecode(const QString& text) {
    // Unescaped characters pass through unchanged: the text is read as its UTF-8 bytes.
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        // An escape needs two more bytes: for "%41" the test is 2 < 3, the digits give 4 * 16 + 1
        // = 65, and i += 2 plus the loop's own step moves past it.
        if (in[i] == '%' && i + 2 < in.size()) {
            const int high = hexValue(in[i + 1]);
            const int low = hexValue(in[i + 2]);
            if (high >= 0 && low >= 0) {
                out.append(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        // Not an escape (no two hex digits, or cut off by the end): the bytes are kept as they are.
        out.append(in[i]);
    }
    return fromUtf8Bytes(out);
}

QString percentEncode(const QString& text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QString out;
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        // Unsigned, so that the shift gives 0 to 15; a negative char would index outside kDigits.
        const auto byte = static_cast<unsigned char>(c);
        out.append(QLatin1Char('%'));
        out.append(QLatin1Char(kDigits[byte >> 4]));
        out.append(QLatin1Char(kDigits[byte & 0x0F]));
    }
    return out;
}

QString removeSpaces(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char(' '));
    out.remove(QChar(0x3000));
    return out;
}

QString trimSpaces(const QString& text) {
    auto isSpace = [](QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); };
    qsizetype begin = 0, end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    // A text of spaces only leaves begin equal to end, which gives an empty result.
    return text.mid(begin, end - begin);
}

QStringList splitFields(const QString& text, const QString& sep) {
    if (text.isEmpty()) return {};
    if (sep.isEmpty()) return {text};
    QStringList fields = text.split(sep, Qt::KeepEmptyParts);
    // Drops one empty field at most: "1|a||" still gives "1", "a" and "".
    if (fields.size() > 1 && fields.last().isEmpty()) fields.removeLast();
    return fields;
}

bool holdsRequestSeparator(const QString& text) {
    for (const QChar c : text)
        if (isRequestSeparator(c.unicode())) return true;
    return false;
}

QString shownText(const QString& text) {
    if (text.size() <= kShownTextChars) return text;
    qsizetype cut = kShownTextChars;
    // Sizes count UTF-16 units, so the last unit kept, at index 1999, may be the first half of a
    // pair.
    if (text.at(cut - 1).isHighSurrogate()) --cut;  // never half a character
    return text.left(cut) + QChar(0x2026);
}

}  // namespace net
