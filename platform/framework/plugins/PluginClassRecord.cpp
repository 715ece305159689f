/*
 * Finds a property or constant by exact, case-sensitive name in this record's own lists; the first
 * match wins, superclasses are not searched, and the returned pointer lasts only while the vector
 * is unchanged.
 */
#include "framework/plugins/PluginClassRecord.h"

#include <algorithm>

namespace fw {

const PluginProperty* PluginClassRecord::property(QStringView propertyName) const
{
    const auto it = std::find_if(properties.begin(), properties.end(),
                                 [&](const PluginProperty& p) { return p.name == propertyName; });
    return it == properties.end() ? nullptr : &*it;
}

const PluginConstant* PluginClassRecord::constant(QStringView constantName) const
{
    const auto it = std::find_if(constants.begin(), constants.end(),
                                 [&](const PluginConstant& c) { return c.name == constantName; });
    return it == constants.end() ? nullptr : &*it;
}

} // namespace fw
