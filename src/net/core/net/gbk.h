#pragma once

#include <QByteArray>
#include <QString>

namespace net {

// GBK (code page 936) lives only at the boundaries: request targets, response bodies, store key levels
// and byte-length checks. Characters GBK cannot hold encode as "?"; bytes that are not valid GBK decode
// to U+FFFD. Neither direction ever fails.
QByteArray toGbk(const QString& text);
QString fromGbk(const QByteArray& bytes);

// Number of bytes the text takes in GBK (a Chinese character counts 2).
qsizetype gbkLength(const QString& text);

// UTF-8 bytes read as text (the "UTF-8 to GBK" step of the platform's conventions; internally text is
// Unicode, so this is a plain UTF-8 decode with U+FFFD for broken sequences).
QString fromUtf8Bytes(const QByteArray& bytes);

}  // namespace net
