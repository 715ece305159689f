#pragma once
// Uniform access to the two container kinds the XML dictionary format nests, Dictionary and
// Collection, so that writer and reader treat both alike: a Dictionary's entries have keys,
// a Collection's items have none.

#include "framework/values/Collection.h"
#include "framework/values/Dictionary.h"

#include <optional>
#include <vector>

namespace rcXMLDictionary {

// One entry in enumeration order: a Dictionary's key and value, or a Collection's item
// without a key (a Collection's own item keys are not part of the format).
struct StorageEntry {
    std::optional<fw::Variant> key;
    fw::Variant value;
};
std::vector<StorageEntry> StorageEntries(const fw::Dictionary& dict);
std::vector<StorageEntry> StorageEntries(const fw::Collection& list);

// Where the reader stores values: exactly one of the two is set.
struct Container {
    fw::Dictionary* dict = nullptr;
    fw::Collection* list = nullptr;
};

// The value under the key when the container is a Dictionary that has it; Nil otherwise.
fw::Variant StorageByKey(const Container& container, const fw::Variant& key);

// Into a Dictionary the value goes under the key, replacing an older one, and is dropped
// without a key; into a Collection it is appended and the key is ignored.
void StoreValue(const std::optional<fw::Variant>& key, const fw::Variant& value,
                const Container& container);

} // namespace rcXMLDictionary
