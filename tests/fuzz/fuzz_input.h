#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "net/gbk.h"

// Fuzz inputs are the bytes the platform could send: a GBK body, as the client decodes it.
namespace fuzzsupport {

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline QString bodyOf(const uint8_t* data, size_t size) {
    return net::fromGbk(bytesOf(data, size));
}

// Splits an input at its first NUL into two texts (a body and a second argument such as a marker).
inline std::pair<QString, QString> twoTexts(const uint8_t* data, size_t size) {
    const QByteArray all = bytesOf(data, size);
    const qsizetype cut = all.indexOf('\0');
    if (cut < 0) return {net::fromGbk(all), QString()};
    return {net::fromGbk(all.left(cut)), net::fromGbk(all.mid(cut + 1))};
}

}  // namespace fuzzsupport
