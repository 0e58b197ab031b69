/*
 * Finds the first character in typed text that a request cannot carry and words the refusal. The
 * checks that take a kind all rest on firstRefused, which walks the text by code point and puts
 * each one to judge, so they agree on what is refused. The message is then built from the
 * character and the cause found. isRequestSeparator stands apart, with its own test that knows no
 * kinds.
 */
#include "net/typed_text.h"

#include "net/gbk.h"

namespace net {
namespace {

enum class Why { Fine, Cuts, Control, NotInGbk, Space };

// GBK carries the character when it comes back from GBK unchanged ("?" and transliterations do not).
bool gbkHolds(const QString& character) {
    return fromGbk(toGbk(character)) == character;
}

// The order of the tests matters: '&' is refused for every kind before LoginPassword is let
// through, and the GBK round trip is left for characters above 0x7F that passed the rest. A tab in
// a new password counts as Control, not Space.
Why judge(const QString& character, char32_t c, TypedKind kind) {
    if (c == U'&') return Why::Cuts;
    if (kind == TypedKind::LoginPassword) return Why::Fine;
    if (c < 0x20 || c == 0x7F) return Why::Control;
    if (kind == TypedKind::NewPassword && (c == U' ' || c == 0x3000)) return Why::Space;
    if (c > 0x7F && !gbkHolds(character)) return Why::NotInGbk;
    return Why::Fine;
}

// Fine with an empty character means that nothing was refused.
struct Finding {
    QString character;
    Why why = Why::Fine;
};

Finding firstRefused(const QString& text, TypedKind kind) {
    for (qsizetype i = 0; i < text.size();) {
        // U+1F600 is stored as D83D DE00, so it has width 2 and is judged as one character. A high
        // surrogate at the very end gets width 1, which keeps text[i + 1] from being read past the
        // text.
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, width);
        const char32_t c = width == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (const Why why = judge(character, c, kind); why != Why::Fine) return {character, why};
        i += width;
    }
    return {};
}

// How the message shows the character: a space or a control character cannot be seen in quotes.
QString shown(const QString& character, Why why) {
    if (why == Why::Control) return QStringLiteral("控制字符");
    if (character == QLatin1String(" ")) return QStringLiteral("空格");
    if (character == QString(QChar(0x3000))) return QStringLiteral("全角空格");
    return QStringLiteral("“") + character + QStringLiteral("”");
}

// The kind matters for '&' only, where a login password gets advice of its own. Fine has no
// wording, and typedTextRefusal asks only after a refusal.
QString reason(Why why, TypedKind kind) {
    switch (why) {
        case Why::Cuts:
            if (kind == TypedKind::LoginPassword)
                return QStringLiteral("平台会在“&”处截断密码，收不到完整的密码。请先在网页版把密码改为不含“&”的密码，"
                                      "再用新密码登录");
            return QStringLiteral("平台会在“&”处截断这一项");
        case Why::Control:
            return QStringLiteral("控制字符无法原样发给平台");
        case Why::Space:
            return QStringLiteral("登录时会去掉密码中的空格，这样的密码将无法登录");
        case Why::NotInGbk:
            return QStringLiteral("平台的文字编码（GBK）没有这个字符");
        case Why::Fine:
            break;
    }
    return {};
}

}  // namespace

bool isRequestSeparator(char32_t c) {
    return c < 0x20 || c == 0x7F || c == U'&';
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
    // Stops at the first refused box, so a form with several such boxes reports one at a time.
    for (const TypedBox& box : boxes) {
        const Finding found = firstRefused(box.text, box.kind);
        if (found.why != Why::Fine)
            return box.name + QStringLiteral("不能包含") + shown(found.character, found.why) +
                   QStringLiteral("：") + reason(found.why, box.kind);
    }
    return std::nullopt;
}

}  // namespace net
