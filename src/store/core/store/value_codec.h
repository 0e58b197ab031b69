#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace store {

// Field values are stored as their bare little-endian bytes: no header, no length, no type tag.

template <typename T>
concept StoredNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

template <size_t Size>
using UnsignedOfSize = std::conditional_t<
    Size == 1, quint8,
    std::conditional_t<Size == 2, quint16, std::conditional_t<Size == 4, quint32, quint64>>>;

template <StoredNumber T>
QByteArray encodeLittleEndian(T value) {
    using Bits = UnsignedOfSize<sizeof(T)>;
    const Bits bits = qToLittleEndian(std::bit_cast<Bits>(value));
    return QByteArray(reinterpret_cast<const char*>(&bits), sizeof bits);
}

// A file shorter than the type reads as if padded with zero bytes; extra bytes are ignored.
template <StoredNumber T>
T decodeLittleEndian(const QByteArray& bytes) {
    using Bits = UnsignedOfSize<sizeof(T)>;
    unsigned char buffer[sizeof(T)] = {};
    std::memcpy(buffer, bytes.constData(),
                std::min<size_t>(sizeof buffer, static_cast<size_t>(bytes.size())));
    return std::bit_cast<T>(qFromLittleEndian<Bits>(buffer));
}

// Date-times are OLE automation dates: days since 30 December 1899 as a double, the fraction being the
// time of day, in local time. Before the epoch the integral part counts days back and the fraction still
// runs forward (-1.25 is 29 December 1899, 06:00). An invalid date-time encodes as the epoch; a stored
// value outside the format's range (years 100 to 9999) or not finite decodes as an invalid QDateTime.
double toOleDate(const QDateTime& dateTime);
QDateTime fromOleDate(double days);

}  // namespace store
