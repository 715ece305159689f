#pragma once
// Lets GoogleTest show a Variant as its kind and text instead of raw bytes.

#include "framework/values/Variant.h"

#include <ostream>

namespace fw {

inline void PrintTo(const Variant& value, std::ostream* os)
{
    *os << "Variant(kind " << static_cast<int>(value.Type()) << ", \""
        << value.StringValue().toStdString() << "\")";
}

} // namespace fw
