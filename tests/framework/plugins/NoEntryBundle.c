/* A test library that is a valid shared object but no bundle: it lacks the entry. */
#include "framework/plugins/PluginAPI.h"

QV_EXTERN_C QV_PLUGIN_EXPORT int notAnEntry(void);

int notAnEntry(void)
{
    return 0;
}
