#pragma once
// An ordered list of values, counted from 1 as the framework's collections are. An item may
// carry a text key to find it by; keys are optional, need not be unique (the first match
// wins) and compare case-sensitively. Shared by reference like Dictionary, and for the same
// reason not copyable.

#include "framework/values/Variant.h"

#include <QString>
#include <source_location>
#include <vector>

namespace fw {

class Collection {
public:
    Collection() = default;
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;

    int Count() const { return static_cast<int>(m_items.size()); }
    void Add(const Variant& value, const QString& key = {});

    // Item 1 to Count; any other index raises OutOfBoundsException naming the caller.
    Variant Item(int index, std::source_location where = std::source_location::current()) const;
    // The first item stored with this key, or Nil.
    Variant Item(const QString& key) const;
    // Removes item 1 to Count; the items after it move up. Other indexes raise
    // OutOfBoundsException.
    void Remove(int index, std::source_location where = std::source_location::current());

private:
    struct Entry {
        Variant value;
        QString key;
    };

    void checkIndex(int index, const std::source_location& where) const;

    std::vector<Entry> m_items;
};

} // namespace fw
