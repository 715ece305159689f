#pragma once
// Field-by-field access to the byte form of the shared value structures: each field sits at
// a fixed offset, in its own width, in the byte order the caller asks for, with no padding.
// Fields are copied byte by byte, so a field at an offset that is not a multiple of its
// width (a Double at offset 44) is no problem on any processor.

#include <QByteArray>
#include <QSysInfo>
#include <algorithm>
#include <array>
#include <cstring>

namespace StructByteForm {

template <class T>
std::array<char, sizeof(T)> hostBytes(const T& value)
{
    std::array<char, sizeof(T)> bytes{};
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

constexpr bool hostIsLittleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;

// Writes the field into bytes[offset, offset + sizeof(T)) in the requested order.
template <class T>
void put(QByteArray& bytes, int offset, const T& value, bool littleEndian)
{
    auto raw = hostBytes(value);
    if (littleEndian != hostIsLittleEndian)
        std::reverse(raw.begin(), raw.end());
    std::copy(raw.begin(), raw.end(), bytes.begin() + offset);
}

// Reads the field from bytes[offset, offset + sizeof(T)) in the given order.
template <class T>
void get(const QByteArray& bytes, int offset, T& value, bool littleEndian)
{
    std::array<char, sizeof(T)> raw{};
    std::copy(bytes.begin() + offset, bytes.begin() + offset + sizeof(T), raw.begin());
    if (littleEndian != hostIsLittleEndian)
        std::reverse(raw.begin(), raw.end());
    std::memcpy(&value, raw.data(), sizeof(T));
}

// Reverses the field's bytes in place.
template <class T>
void swap(T& value)
{
    auto raw = hostBytes(value);
    std::reverse(raw.begin(), raw.end());
    std::memcpy(&value, raw.data(), sizeof(T));
}

} // namespace StructByteForm
