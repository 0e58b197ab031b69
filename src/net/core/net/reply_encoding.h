#pragma once

#include <QByteArray>
#include <QString>

namespace net {

// A reply that may come in either encoding (the replies of channels 2 and 3): read as UTF-8 when its
// bytes are valid UTF-8 and hold at least one non-ASCII character, else as GBK. Plain ASCII reads the
// same either way. A short GBK text can happen to be valid UTF-8 as well; it is then read as UTF-8.
QString fromUtf8OrGbk(const QByteArray& bytes);

// True when the bytes are well-formed UTF-8: no stray continuation byte, no cut or overlong sequence,
// no surrogate and nothing above U+10FFFF.
bool isValidUtf8(const QByteArray& bytes);

}  // namespace net
