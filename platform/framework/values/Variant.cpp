/*
 * Converts, compares and hashes a value that holds one of several kinds. Type() picks the branch,
 * and a conversion that does not fit the kind gives 0, false, an empty text, an invalid date or a
 * null pointer instead of failing. Integer conversions clamp, and texts become numbers through
 * leadingNumber. operator== and Hash must change together: equal values have to hash alike,
 * because Dictionary uses Variants as hash keys.
 */
#include "framework/values/Variant.h"

#include "framework/values/LeadingNumber.h"

#include <QHashFunctions>
#include <QLocale>
#include <cmath>
#include <limits>

namespace fw {
namespace {

// Truncates toward zero and clamps into [low, high]; NaN reads as 0.
template <class Int>
Int clampedInteger(double value)
{
    // NaN would fail both range tests below and reach the cast, whose result is undefined for it.
    if (std::isnan(value))
        return 0;
    constexpr auto low = std::numeric_limits<Int>::min();
    constexpr auto high = std::numeric_limits<Int>::max();
    // -2^(n-1) is exact as a double; 2^(n-1) (one past high) is too, so compare against it.
    if (value <= static_cast<double>(low))
        return low;
    // For qint32 this bound is 2147483648.0, so 2147483647.5 still goes on to the cast and
    // truncates to 2147483647.
    if (value >= -static_cast<double>(low))
        return high;
    return static_cast<Int>(value);
}

// Whether a Double holds exactly the value of a 64-bit integer, and which.
bool exactInteger(double value, qint64& integer)
{
    // Written as a negated range test so that NaN is refused too. The upper bound is excluded
    // because 2^63 does not fit a qint64.
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        return false;
    // Refuses fractions such as 2.5. Negative zero passes and gives integer 0.
    if (std::trunc(value) != value)
        return false;
    integer = static_cast<qint64>(value);
    return true;
}

// Separates kinds whose contents hash alike, such as the Boolean True and the color 1.
std::size_t mix(std::size_t kindSalt, std::size_t hash)
{
    return hash ^ (kindSalt * 0x9e3779b97f4a7c15ULL);
}

} // namespace

// A null pointer leaves the variant as if default-constructed. The other pointer constructors and
// FromObject do the same, so a variant of a reference kind holds a real object; operator== relies
// on that.
Variant::Variant(std::shared_ptr<fw::Dictionary> value)
{
    if (value)
        m_value = std::move(value);
}

Variant::Variant(std::shared_ptr<fw::Collection> value)
{
    if (value)
        m_value = std::move(value);
}

Variant::Variant(std::shared_ptr<fw::FolderItem> value)
{
    if (value)
        m_value = std::move(value);
}

Variant Variant::FromColor(quint32 rgb)
{
    Variant v;
    // Only the low 24 bits are kept, so 0xFF112233 and 0x00112233 make equal colors.
    v.m_value = ColorWord{rgb & 0xFFFFFFu};
    return v;
}

Variant Variant::FromObject(std::shared_ptr<void> object)
{
    Variant v;
    if (object)
        v.m_value = std::move(object);
    return v;
}

// Boolean and Color are left out although they convert to numbers, so True does not equal 1.
bool Variant::IsNumeric() const
{
    const Kind kind = Type();
    return kind == Kind::Integer || kind == Kind::Int64 || kind == Kind::Double;
}

qint64 Variant::Int64Value() const
{
    switch (Type()) {
    case Kind::Integer:
        return std::get<qint32>(m_value);
    case Kind::Int64:
        return std::get<qint64>(m_value);
    case Kind::Double:
        return clampedInteger<qint64>(std::get<double>(m_value));
    case Kind::Boolean:
        return std::get<bool>(m_value) ? 1 : 0;
    case Kind::String:
        // The text passes through a double: "12.9px" gives 12, and "9007199254740993" gives
        // 9007199254740992, the nearest double.
        return clampedInteger<qint64>(leadingNumber(std::get<QString>(m_value)));
    case Kind::Color:
        return std::get<ColorWord>(m_value).rgb;
    default:
        return 0;
    }
}

int Variant::IntegerValue() const
{
    switch (Type()) {
    case Kind::Double:
        return clampedInteger<qint32>(std::get<double>(m_value));
    case Kind::String:
        return clampedInteger<qint32>(leadingNumber(std::get<QString>(m_value)));
    default: {
        // The remaining kinds go through the 64-bit value and are clamped, not wrapped: an Int64
        // of 3000000000 gives 2147483647.
        const qint64 wide = Int64Value();
        constexpr qint64 low = std::numeric_limits<qint32>::min();
        constexpr qint64 high = std::numeric_limits<qint32>::max();
        return static_cast<int>(wide < low ? low : (wide > high ? high : wide));
    }
    }
}

double Variant::DoubleValue() const
{
    switch (Type()) {
    case Kind::Double:
        return std::get<double>(m_value);
    case Kind::String:
        return leadingNumber(std::get<QString>(m_value));
    default:
        // An Int64 beyond 2^53 may be rounded here, which is why operator== does not compare mixed
        // numbers this way.
        return static_cast<double>(Int64Value());
    }
}

bool Variant::BooleanValue() const
{
    switch (Type()) {
    case Kind::Boolean:
        return std::get<bool>(m_value);
    case Kind::Integer:
    case Kind::Int64:
    case Kind::Double:
        // Fractions such as 0.5 count as true, and so does NaN, which is unequal to 0.
        return DoubleValue() != 0.0;
    case Kind::String:
        // Only the word itself counts, in upper or lower case; "1" and "yes" are false.
        return std::get<QString>(m_value).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    default:
        return false;
    }
}

QString Variant::StringValue() const
{
    switch (Type()) {
    case Kind::Integer:
        return QString::number(std::get<qint32>(m_value));
    case Kind::Int64:
        return QString::number(std::get<qint64>(m_value));
    case Kind::Double:
        // Writes the fewest digits that read back as the same double, so 0.1 stays "0.1".
        return QString::number(std::get<double>(m_value), 'g', QLocale::FloatingPointShortest);
    case Kind::Boolean:
        return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::String:
        return std::get<QString>(m_value);
    case Kind::Date:
        return std::get<QDateTime>(m_value).toString(Qt::ISODateWithMs);
    case Kind::Color:
        // Padded to six hex digits: 0x0000FF gives "#0000FF".
        return QStringLiteral("#%1")
            .arg(std::get<ColorWord>(m_value).rgb, 6, 16, QLatin1Char('0'))
            .toUpper();
    default:
        return {};
    }
}

QDateTime Variant::DateValue() const
{
    return Type() == Kind::Date ? std::get<QDateTime>(m_value) : QDateTime();
}

quint32 Variant::ColorValue() const
{
    switch (Type()) {
    case Kind::Color:
        return std::get<ColorWord>(m_value).rgb;
    case Kind::Integer:
    case Kind::Int64:
        // Takes the low 24 bits instead of clamping, so -1 gives 0xFFFFFF.
        return static_cast<quint32>(Int64Value()) & 0xFFFFFFu;
    default:
        return 0;
    }
}

std::shared_ptr<fw::Dictionary> Variant::DictionaryValue() const
{
    // get_if gives null for another kind, so a mismatch returns an empty pointer where std::get
    // would throw. A match returns a pointer that shares ownership.
    const auto* p = std::get_if<std::shared_ptr<fw::Dictionary>>(&m_value);
    return p != nullptr ? *p : nullptr;
}

std::shared_ptr<fw::Collection> Variant::CollectionValue() const
{
    const auto* p = std::get_if<std::shared_ptr<fw::Collection>>(&m_value);
    return p != nullptr ? *p : nullptr;
}

std::shared_ptr<fw::FolderItem> Variant::FolderItemValue() const
{
    const auto* p = std::get_if<std::shared_ptr<fw::FolderItem>>(&m_value);
    return p != nullptr ? *p : nullptr;
}

std::shared_ptr<void> Variant::ObjectValue() const
{
    const auto* p = std::get_if<std::shared_ptr<void>>(&m_value);
    return p != nullptr ? *p : nullptr;
}

// The address serves as the object's identity in operator== and Hash. Null means the kind is not a
// reference.
const void* Variant::referenceAddress() const
{
    switch (Type()) {
    case Kind::Dictionary:
        return std::get<std::shared_ptr<fw::Dictionary>>(m_value).get();
    case Kind::Collection:
        return std::get<std::shared_ptr<fw::Collection>>(m_value).get();
    case Kind::FolderItem:
        return std::get<std::shared_ptr<fw::FolderItem>>(m_value).get();
    case Kind::Object:
        return std::get<std::shared_ptr<void>>(m_value).get();
    default:
        return nullptr;
    }
}

bool Variant::operator==(const Variant& other) const
{
    // Numbers are compared before the kinds are, so Integer 5 equals both Int64 5 and Double 5.0.
    if (IsNumeric() && other.IsNumeric()) {
        const bool leftDouble = Type() == Kind::Double;
        const bool rightDouble = other.Type() == Kind::Double;
        if (leftDouble && rightDouble)
            return std::get<double>(m_value) == std::get<double>(other.m_value);
        if (!leftDouble && !rightDouble)
            return Int64Value() == other.Int64Value();
        // One side is a Double: equal only when it holds exactly that integer, so that
        // equality stays transitive where doubles cannot represent every 64-bit integer.
        const double d = leftDouble ? std::get<double>(m_value) : std::get<double>(other.m_value);
        // Double 9007199254740992 and Int64 9007199254740993 differ here, though converting the
        // integer to a double would make them look equal.
        const qint64 i = leftDouble ? other.Int64Value() : Int64Value();
        qint64 asInteger = 0;
        return exactInteger(d, asInteger) && asInteger == i;
    }
    if (Type() != other.Type())
        return false;
    // References are equal only when they share one object; two dictionaries with the same
    // contents are not.
    if (referenceAddress() != nullptr)
        return referenceAddress() == other.referenceAddress();
    return m_value == other.m_value;
}

std::size_t Variant::Hash() const
{
    const auto salt = static_cast<std::size_t>(Type()) + 1;
    switch (Type()) {
    case Kind::Nil:
        return 0;
    case Kind::Integer:
    case Kind::Int64:
        // No salt here: Integer 5, Int64 5 and Double 5.0 are equal and need one hash.
        return std::hash<qint64>{}(Int64Value());
    case Kind::Double: {
        const double d = std::get<double>(m_value);
        qint64 asInteger = 0;
        // Equal numbers of different kinds must hash alike.
        if (exactInteger(d, asInteger))
            return std::hash<qint64>{}(asInteger);
        // Reached by fractions, NaN and values outside the 64-bit range, none of which can equal
        // an integer.
        return std::hash<double>{}(d);
    }
    case Kind::Boolean:
        return mix(salt, std::get<bool>(m_value) ? 1 : 0);
    case Kind::String:
        return mix(salt, qHash(std::get<QString>(m_value)));
    case Kind::Date:
        return mix(salt, qHash(std::get<QDateTime>(m_value)));
    case Kind::Color:
        return mix(salt, std::get<ColorWord>(m_value).rgb);
    default:
        // Hashes the address, not the contents, so changing a container that serves as a key does
        // not change its hash.
        return mix(salt, std::hash<const void*>{}(referenceAddress()));
    }
}

} // namespace fw
