/*
 * Keeps class records in a map keyed by name, with one mutex held through each add, find and isA.
 * The records handed out are used after the lock is released, which works because nothing here
 * erases or alters an entry. Superclasses are linked by name and looked up only during the walk in
 * isA.
 */
#include "framework/base/ClassRegistry.h"

#include "framework/base/UnhandledException.h"

#include <set>

namespace fw {

ClassRegistry& ClassRegistry::instance()
{
    static auto* registry = new ClassRegistry;
    return *registry;
}

const ClassInfo& ClassRegistry::add(ClassInfo info)
{
    if (info.name.isEmpty())
        throw RuntimeException(QStringLiteral("A class cannot be registered without a name."));
    const std::lock_guard lock(m_mutex);
    // Copied first, because the record is moved from in the next statement while its name is still
    // needed as the key and in the error text.
    const QString name = info.name;
    const auto [at, added] = m_classes.try_emplace(name, std::move(info));
    if (!added)
        throw RuntimeException(QStringLiteral("The class %1 is already registered.").arg(name));
    return at->second;
}

const ClassInfo* ClassRegistry::find(const QString& name) const
{
    const std::lock_guard lock(m_mutex);
    const auto at = m_classes.find(name);
    return at == m_classes.end() ? nullptr : &at->second;
}

bool ClassRegistry::isA(const QString& className, const QString& name) const
{
    const std::lock_guard lock(m_mutex);
    auto at = m_classes.find(className);
    if (at == m_classes.end() || name.isEmpty())
        return false;
    // A superclass chain that loops back (a registration mistake) ends where it repeats.
    std::set<QString> visited;
    // The insert fails for a name already seen: if A names B as superclass and B names A, the walk
    // visits A, then B, and stops on returning to A.
    while (visited.insert(at->first).second) {
        const ClassInfo& info = at->second;
        if (info.name == name || info.superclass == name || info.interfaces.contains(name))
            return true;
        at = m_classes.find(info.superclass);
        if (at == m_classes.end())
            return false;
    }
    return false;
}

} // namespace fw
