#include "app/PluginTable.h"

#include "framework/plugins/PluginBindingCheck.h"
#include "framework/plugins/PluginLoader.h"
#include "framework/plugins/PluginRegistry.h"

namespace PluginTable {

QList<fw::PluginRequirement> requirements()
{
    // The comparer and mixer bundles join this list as they are built.
    return {};
}

fw::PluginRegistry& registry()
{
    static fw::PluginRegistry table;
    return table;
}

bool load()
{
    fw::PluginLoader loader(registry());
    loader.loadFolder(fw::PluginLoader::defaultFolder());
    return fw::PluginBindingCheck(loader).verifyBindings(requirements());
}

fw::PluginMember member(const QString& declaration)
{
    return registry().bindMember(declaration);
}

} // namespace PluginTable
