#pragma once

#include <QList>
#include <QString>
#include <optional>

// The one rule for text a user types into a box whose value goes into a request. A request target is
// built by plain concatenation and sent as GBK, so a value that holds a separator would cut its pair or
// add one, and the platform would store something else than what was typed: such a value is refused
// before anything is sent, with a message naming the box and the character.
namespace net {

enum class TypedKind {
    // A value sent as it stands: no "&", "=", "#", "?", "/", "%", no control character and no character
    // GBK cannot hold. Spaces and Chinese text go out (a space as the transport's escape).
    Value,
    // A password (or anything the platform reads back as one): besides the rule for values, English
    // letters, digits and symbols only, no space (the login removes every space before sending) and no
    // Chinese text.
    Secret,
    // A text sent through escapePairBreakers: only characters GBK cannot hold are refused.
    Escaped,
};

// "&", "=", "#", "?", "/", "%" and the control characters: what would end a pair or the request when
// written into a request target unescaped.
bool isRequestSeparator(char32_t c);

// One box of a form: its name as the user reads it ("新密码", "支付宝"), the text it sends and its kind.
struct TypedBox {
    QString name;
    QString text;
    TypedKind kind = TypedKind::Value;
};

// The first character of `text` (a whole code point) that a box of `kind` cannot send as typed;
// nothing when every character can go.
std::optional<QString> refusedCharacter(const QString& text, TypedKind kind);

// True when `text` goes out as typed under the rule of `kind`.
bool sendsAsTyped(const QString& text, TypedKind kind);

// The refusal for the first box, in order, holding a character it cannot send, e.g.
// "新密码不能包含“&”：密码只能用英文字母、数字和符号，不能有空格、中文或 & # = ? / % 等字符";
// nothing when every box may be sent.
std::optional<QString> typedTextRefusal(const QList<TypedBox>& boxes);

// A text that must reach the platform whole although it holds separators (the SMS text of the send
// panel, its request's last value): "&", "#" and "%" written as the percent escapes of their bytes
// ("%26", "%23", "%25"); every other character stays as typed, so a plain text goes out byte for byte.
QString escapePairBreakers(const QString& text);

}  // namespace net
