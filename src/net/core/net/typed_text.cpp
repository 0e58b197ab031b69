#include "net/typed_text.h"

#include "net/gbk.h"

namespace net {
namespace {

enum class Why { Fine, Separator, NotInGbk, NotForSecrets };

// GBK carries the character when it comes back from GBK unchanged ("?" and transliterations do not).
bool gbkHolds(const QString& character) {
    return fromGbk(toGbk(character)) == character;
}

Why judge(const QString& character, char32_t c, TypedKind kind) {
    if (kind != TypedKind::Escaped && isRequestSeparator(c)) return Why::Separator;
    if (kind == TypedKind::Secret && (c <= 0x20 || c > 0x7E)) return Why::NotForSecrets;
    if (c > 0x7F && !gbkHolds(character)) return Why::NotInGbk;
    return Why::Fine;
}

struct Finding {
    QString character;
    Why why = Why::Fine;
};

Finding firstRefused(const QString& text, TypedKind kind) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, width);
        const char32_t c = width == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (const Why why = judge(character, c, kind); why != Why::Fine) return {character, why};
        i += width;
    }
    return {};
}

// How the message shows the character: a space or a control character cannot be seen in quotes.
QString shown(const QString& character) {
    if (character == QLatin1String(" ")) return QStringLiteral("空格");
    if (character == QString(QChar(0x3000))) return QStringLiteral("全角空格");
    if (character.size() == 1 && (character[0].unicode() < 0x20 || character[0].unicode() == 0x7F))
        return QStringLiteral("控制字符");
    return QStringLiteral("“") + character + QStringLiteral("”");
}

QString reason(Why why, TypedKind kind) {
    if (kind == TypedKind::Secret)
        return QStringLiteral("密码只能用英文字母、数字和符号，不能有空格、中文或 & # = ? / % 等字符");
    if (why == Why::NotInGbk) return QStringLiteral("平台的文字编码（GBK）没有这个字符");
    return QStringLiteral("& # = ? / % 和控制字符会改变发给平台的请求");
}

}  // namespace

bool isRequestSeparator(char32_t c) {
    return c < 0x20 || c == 0x7F || c == U'&' || c == U'=' || c == U'#' || c == U'?' || c == U'/' ||
           c == U'%';
}

std::optional<QString> refusedCharacter(const QString& text, TypedKind kind) {
    const Finding found = firstRefused(text, kind);
    if (found.why == Why::Fine) return std::nullopt;
    return found.character;
}

bool sendsAsTyped(const QString& text, TypedKind kind) {
    return firstRefused(text, kind).why == Why::Fine;
}

std::optional<QString> typedTextRefusal(const QList<TypedBox>& boxes) {
    for (const TypedBox& box : boxes) {
        const Finding found = firstRefused(box.text, box.kind);
        if (found.why != Why::Fine)
            return box.name + QStringLiteral("不能包含") + shown(found.character) + QStringLiteral("：") +
                   reason(found.why, box.kind);
    }
    return std::nullopt;
}

QString escapePairBreakers(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("%26");
        else if (c == QLatin1Char('#'))
            out += QStringLiteral("%23");
        else if (c == QLatin1Char('%'))
            out += QStringLiteral("%25");
        else
            out += c;
    }
    return out;
}

}  // namespace net
