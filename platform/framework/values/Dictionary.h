#pragma once
// A table of values under keys, kept in the order the keys were first stored: enumeration,
// and so every file written from a dictionary, follows that order. Keys are Variants; the
// settings use texts and the diagnostics log uses Integers. Keys match by Variant equality:
// texts case-sensitively (every key of the program is always spelled the same way), numbers
// by value whatever their kind.
//
// A dictionary is shared by reference (std::shared_ptr) and has an identity: storing one in
// itself, or under two keys, stores the same object, which is what lets a writer notice it.
// It therefore cannot be copied.

#include "framework/values/Variant.h"

#include <QList>
#include <cstddef>
#include <source_location>
#include <unordered_map>
#include <vector>

namespace fw {

class Dictionary {
public:
    Dictionary() = default;
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    int Count() const { return static_cast<int>(m_index.size()); }
    bool HasKey(const Variant& key) const;

    // The value under the key; raises KeyNotFoundException, naming the caller, when the key
    // is not stored.
    Variant Value(const Variant& key,
                  std::source_location where = std::source_location::current()) const;
    // The value under the key, or defaultValue when the key is not stored.
    Variant Lookup(const Variant& key, const Variant& defaultValue) const;

    // A new key goes to the end of the order; an existing key keeps its place.
    void SetValue(const Variant& key, const Variant& value);
    // Returns false when the key was not stored. A key stored again later goes to the end.
    bool Remove(const Variant& key);
    void Clear();

    // In storing order.
    QList<Variant> Keys() const;
    QList<Variant> Values() const;

private:
    struct Entry {
        Variant key;
        Variant value;
        bool removed = false;
    };

    void compactIfSparse();

    // Entries in storing order; removed ones stay as holes until compaction, so removal does
    // not have to renumber the index.
    std::vector<Entry> m_entries;
    std::unordered_map<Variant, std::size_t> m_index;
};

} // namespace fw
