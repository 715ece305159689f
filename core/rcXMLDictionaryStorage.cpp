/*
 * Flattens either container kind into one list of entries for the writer, and lets the reader look
 * up and store values through whichever pointer its Container holds.
 */
#include "core/rcXMLDictionaryStorage.h"

namespace rcXMLDictionary {

std::vector<StorageEntry> StorageEntries(const fw::Dictionary& dict)
{
    // Keys and values are fetched once each: asking by index would walk the order each time.
    const QList<fw::Variant> keys = dict.Keys();
    const QList<fw::Variant> values = dict.Values();
    std::vector<StorageEntry> entries;
    entries.reserve(static_cast<std::size_t>(keys.size()));
    // Pairs by position, which relies on Keys and Values enumerating in the same order.
    for (qsizetype i = 0; i < keys.size(); ++i)
        entries.push_back({keys[i], values[i]});
    return entries;
}

std::vector<StorageEntry> StorageEntries(const fw::Collection& list)
{
    std::vector<StorageEntry> entries;
    entries.reserve(static_cast<std::size_t>(list.Count()));
    // Items count from 1: a list of three is read as 1, 2, 3, and an empty one skips the loop.
    for (int i = 1; i <= list.Count(); ++i)
        entries.push_back({std::nullopt, list.Item(i)});
    return entries;
}

fw::Variant StorageByKey(const Container& container, const fw::Variant& key)
{
    // For a Collection the answer is Nil, so the reader starts a new Dictionary there instead of
    // merging.
    return container.dict != nullptr ? container.dict->Lookup(key, fw::Variant()) : fw::Variant();
}

void StoreValue(const std::optional<fw::Variant>& key, const fw::Variant& value,
                const Container& container)
{
    if (container.dict != nullptr) {
        if (key)
            container.dict->SetValue(*key, value);
    } else if (container.list != nullptr) {
        container.list->Add(value);
    }
}

} // namespace rcXMLDictionary
