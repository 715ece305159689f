/*
 * Keeps values and their optional keys in one vector in the order they were added, so item 1 is
 * element 0 and a key is found by scanning from the front. Methods that take an index call
 * checkIndex first and hand it the caller's location.
 */
#include "framework/values/Collection.h"

#include "framework/values/OutOfBoundsException.h"

namespace fw {

void Collection::Add(const Variant& value, const QString& key)
{
    m_items.push_back(Entry{value, key});
}

void Collection::checkIndex(int index, const std::source_location& where) const
{
    if (index < 1 || index > Count())
        throw OutOfBoundsException(
            QStringLiteral("Collection index %1 is outside 1 to %2.").arg(index).arg(Count()),
            where);
}

Variant Collection::Item(int index, std::source_location where) const
{
    checkIndex(index, where);
    return m_items[static_cast<std::size_t>(index - 1)].value;
}

Variant Collection::Item(const QString& key) const
{
    // An empty key means the item has none, so looking up an empty key gives Nil.
    for (const Entry& entry : m_items)
        if (!entry.key.isEmpty() && entry.key == key)
            return entry.value;
    return {};
}

void Collection::Remove(int index, std::source_location where)
{
    checkIndex(index, where);
    m_items.erase(m_items.begin() + (index - 1));
}

} // namespace fw
