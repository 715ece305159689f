/*
 * Pairs a vector of entries, which fixes the order, with a hash index from key to vector position.
 * Lookups go through the index; enumeration walks the vector and skips holes. Remove leaves a hole
 * so that other positions stay valid, and compactIfSparse squeezes holes out later. The index must
 * hold one element per live entry, because Count and the hole count are taken from its size.
 */
#include "framework/values/Dictionary.h"

#include "framework/values/KeyNotFoundException.h"

namespace fw {

bool Dictionary::HasKey(const Variant& key) const
{
    return m_index.find(key) != m_index.end();
}

Variant Dictionary::Value(const Variant& key, std::source_location where) const
{
    const auto found = m_index.find(key);
    if (found == m_index.end())
        throw KeyNotFoundException(
            QStringLiteral("The dictionary has no key \"%1\".").arg(key.StringValue()), where);
    return m_entries[found->second].value;
}

Variant Dictionary::Lookup(const Variant& key, const Variant& defaultValue) const
{
    const auto found = m_index.find(key);
    return found == m_index.end() ? defaultValue : m_entries[found->second].value;
}

void Dictionary::SetValue(const Variant& key, const Variant& value)
{
    const auto found = m_index.find(key);
    if (found != m_index.end()) {
        m_entries[found->second].value = value;
        return;
    }
    // The size is read before push_back, so it is the position the new entry is about to take.
    m_index.emplace(key, m_entries.size());
    m_entries.push_back(Entry{key, value, false});
}

bool Dictionary::Remove(const Variant& key)
{
    const auto found = m_index.find(key);
    if (found == m_index.end())
        return false;
    Entry& entry = m_entries[found->second];
    // Must come before compactIfSparse, which counts holes as entries minus indexed keys.
    m_index.erase(found);
    // Let go of the value now: it may be the last reference to a large container.
    entry = Entry{{}, {}, true};
    compactIfSparse();
    return true;
}

void Dictionary::Clear()
{
    m_entries.clear();
    m_index.clear();
}

QList<Variant> Dictionary::Keys() const
{
    QList<Variant> keys;
    keys.reserve(Count());
    for (const Entry& entry : m_entries)
        if (!entry.removed)
            keys.append(entry.key);
    return keys;
}

QList<Variant> Dictionary::Values() const
{
    QList<Variant> values;
    values.reserve(Count());
    for (const Entry& entry : m_entries)
        if (!entry.removed)
            values.append(entry.value);
    return values;
}

void Dictionary::compactIfSparse()
{
    const std::size_t holes = m_entries.size() - m_index.size();
    // With 100 live entries, 99 holes stay and the 100th triggers compaction, so its cost is
    // spread over many removals.
    if (holes < 16 || holes < m_index.size())
        return;
    std::vector<Entry> kept;
    kept.reserve(m_index.size());
    for (Entry& entry : m_entries)
        if (!entry.removed)
            kept.push_back(std::move(entry));
    m_entries = std::move(kept);
    // Entries have moved down, so their old positions in the index are renewed.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_index[m_entries[i].key] = i;
}

} // namespace fw
