#pragma once

#include <QList>
#include <QString>
#include <optional>

// The one rule for text a user types into a box whose value goes into a request. Every pair sits raw in
// the path and the platform splits the pairs at "&"; "/", "?", "#", "=", "%" and Chinese text inside a
// value are data to it. So only what would cut the value ("&"), what cannot stand in a request line
// (control characters) and what GBK cannot carry is refused, before anything is sent, with a message
// naming the box, the character and why. Everything else goes out as typed, in GBK.
namespace net {

enum class TypedKind {
    // A value sent as it stands: no "&", no control character, no character GBK cannot hold.
    Value,
    // A password being chosen (registration, a password change): the rule for values, and no space
    // either, because the login removes every space before it sends a password.
    NewPassword,
    // The password of a login: it was chosen elsewhere (on the web, say) and must still log in, so only
    // "&" is refused, which the platform would cut the password at.
    LoginPassword,
};

// "&" and the control characters: what would cut a pair or break the request line when written into a
// request target.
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
// "支付宝不能包含“&”：平台会在“&”处截断这一项"; nothing when every box may be sent.
std::optional<QString> typedTextRefusal(const QList<TypedBox>& boxes);

}  // namespace net
