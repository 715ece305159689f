#pragma once
// Field-by-field access to the byte form of the shared value structures: each field sits at
// a fixed offset, in its own width, in the byte order the caller asks for, with no padding.
// <QtEndian> reads and writes the fields unaligned, so a field at an offset that is not a
// multiple of its width (a Double at offset 44) is no problem on any processor.

#include <QByteArray>
#include <QtEndian>
#include <QtGlobal>
#include <bit>
#include <type_traits>

namespace StructByteForm {

// The unsigned integer of the field's width: a colour or a floating-point field goes through
// the byte-order conversions as its bits, as an integer field does.
template <class T>
using Word = typename QIntegerForSizeof<T>::Unsigned;

// Writes the field into bytes[offset, offset + sizeof(T)) in the requested order.
template <class T>
void put(QByteArray& bytes, int offset, const T& value, bool littleEndian)
{
    static_assert(std::is_trivially_copyable_v<T>);
    const auto word = std::bit_cast<Word<T>>(value);
    char* const field = bytes.data() + offset;
    if (littleEndian)
        qToLittleEndian(word, field);
    else
        qToBigEndian(word, field);
}

// Reads the field from bytes[offset, offset + sizeof(T)) in the given order.
template <class T>
void get(const QByteArray& bytes, int offset, T& value, bool littleEndian)
{
    static_assert(std::is_trivially_copyable_v<T>);
    const char* const field = bytes.constData() + offset;
    value = std::bit_cast<T>(littleEndian ? qFromLittleEndian<Word<T>>(field)
                                          : qFromBigEndian<Word<T>>(field));
}

// Reverses the field's bytes in place.
template <class T>
void swap(T& value)
{
    value = std::bit_cast<T>(qbswap(std::bit_cast<Word<T>>(value)));
}

} // namespace StructByteForm
