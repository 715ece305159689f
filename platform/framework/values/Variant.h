#pragma once
// The framework's tagged value: settings values, dictionary keys and values, collection items
// and row tags are Variants. Scalars (numbers, Booleans, texts, dates, colours) are copied;
// dictionaries, collections, file items and other objects are held by reference, so two
// Variants can share one container and a writer can tell the same container met twice.
//
// Reading a value as another kind is lenient, because stored values may come from a file
// edited by hand: Nil reads as 0, 0.0, False, "" and black; a text reads as its leading
// number; a Double reads as an Integer truncated toward zero; numbers outside the target
// range are clamped. A kind with no sensible reading (a dictionary read as a number) reads as
// the empty value of the target kind.

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <functional>
#include <memory>
#include <variant>

namespace fw {

class Dictionary;
class Collection;
class FolderItem;

class Variant {
public:
    enum class Kind {
        Nil,
        Integer, // 32-bit signed, the program's Integer
        Int64,   // 64-bit signed, a kind of its own that file formats may refuse
        Double,
        Boolean,
        String,
        Date,
        Color, // 0xRRGGBB
        Dictionary,
        Collection,
        FolderItem,
        Object, // any other shared object
    };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(int value) : m_value(value) {}
    Variant(long value) : m_value(static_cast<qint64>(value)) {}
    Variant(long long value) : m_value(static_cast<qint64>(value)) {}
    Variant(double value) : m_value(value) {}
    Variant(bool value) : m_value(value) {}
    Variant(const QString& value) : m_value(value) {}
    Variant(const char* utf8) : m_value(QString::fromUtf8(utf8)) {}
    Variant(const QDateTime& value) : m_value(value) {}
    // A null reference makes a Nil Variant.
    Variant(std::shared_ptr<fw::Dictionary> value);
    Variant(std::shared_ptr<fw::Collection> value);
    Variant(std::shared_ptr<fw::FolderItem> value);
    // Any other pointer would silently become a Boolean.
    template <class T>
    Variant(T*) = delete;

    static Variant FromColor(quint32 rgb);
    static Variant FromObject(std::shared_ptr<void> object);

    Kind Type() const { return static_cast<Kind>(m_value.index()); }
    bool IsNil() const { return Type() == Kind::Nil; }
    // Integer, Int64 or Double.
    bool IsNumeric() const;

    int IntegerValue() const;
    qint64 Int64Value() const;
    double DoubleValue() const;
    // Numbers are True when not zero, texts when they read "true" in any letter case.
    bool BooleanValue() const;
    // Numbers in their shortest exact decimal form, Booleans as "True" and "False", dates in
    // ISO 8601, colours as "#RRGGBB"; references read as "".
    QString StringValue() const;
    // An invalid date for every other kind.
    QDateTime DateValue() const;
    // Integers are taken as 0xRRGGBB; other kinds read black.
    quint32 ColorValue() const;
    // The referenced object, or nullptr when the Variant holds something else.
    std::shared_ptr<fw::Dictionary> DictionaryValue() const;
    std::shared_ptr<fw::Collection> CollectionValue() const;
    std::shared_ptr<fw::FolderItem> FolderItemValue() const;
    std::shared_ptr<void> ObjectValue() const;

    // Numbers equal numbers of any numeric kind with the same value; texts compare
    // case-sensitively; references are equal only when they are the same object. Values of
    // different kinds are otherwise unequal, and Nil equals only Nil.
    bool operator==(const Variant& other) const;

    // Consistent with operator==, for hashed containers.
    std::size_t Hash() const;

private:
    struct ColorWord {
        quint32 rgb = 0;
        bool operator==(const ColorWord&) const = default;
    };

    // The order of the alternatives follows Kind.
    using Storage =
        std::variant<std::monostate, qint32, qint64, double, bool, QString, QDateTime, ColorWord,
                     std::shared_ptr<fw::Dictionary>, std::shared_ptr<fw::Collection>,
                     std::shared_ptr<fw::FolderItem>, std::shared_ptr<void>>;

    const void* referenceAddress() const;

    Storage m_value;
};

} // namespace fw

template <>
struct std::hash<fw::Variant> {
    std::size_t operator()(const fw::Variant& value) const { return value.Hash(); }
};
