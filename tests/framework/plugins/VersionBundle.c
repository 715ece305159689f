/* A test bundle that, like the program's own bundles, registers nothing when the framework
 * is older than 5.5, and reports the version it was given. */
#include "framework/plugins/PluginAPI.h"

static double gFrameworkVersion = 0;

static double Probe_Version(void* self)
{
    (void)self;
    return gFrameworkVersion;
}

static const QvMethodRecord kProbeMethods[] = {
    {"Version() as Double", (QvFunction)Probe_Version},
};

static const QvClassDefinition kProbeClass = {
    QV_CLASS_RECORD_VERSION, "VersionProbe", NULL, 0, NULL, NULL,
    kProbeMethods, 1, NULL, 0, NULL, 0,
};

QV_PLUGIN_ENTRY(host)
{
    QvRegisterClassFn registerClass;
    if (host->frameworkVersion < 5.5)
        return;
    registerClass = (QvRegisterClassFn)host->resolve(QV_SERVICE_REGISTER_CLASS);
    if (registerClass == NULL)
        return;
    gFrameworkVersion = host->frameworkVersion;
    registerClass(host, &kProbeClass);
}
