/*
 * Carries a bundle's class registrations from a context-free C callback to the registry. The host
 * record's hostContext leads the static service back to its session, which passes the definition
 * on with the bundle name and collects the errors.
 */
#include "framework/plugins/PluginLoadSession.h"

#include "framework/plugins/PluginRegistry.h"
#include "framework/plugins/PluginServices.h"

namespace fw {

PluginLoadSession::PluginLoadSession(PluginRegistry& registry, QString bundleName,
                                     double frameworkVersion)
    : m_registry(registry), m_bundleName(std::move(bundleName))
{
    m_host.abiVersion = QV_PLUGIN_ABI_VERSION;
    m_host.frameworkVersion = frameworkVersion;
    m_host.resolve = &PluginServices::resolve;
    // Ties the record to this object's address; a copied session would hand out a record that
    // points at the original.
    m_host.hostContext = this;
}

int PluginLoadSession::registerClassService(const QvPluginHost* host,
                                            const QvClassDefinition* definition) noexcept
{
    if (host == nullptr || host->hostContext == nullptr)
        return 0;
    auto* session = static_cast<PluginLoadSession*>(host->hostContext);
    try {
        return session->registerClass(definition);
    } catch (...) {
        // Only allocation can throw here; the class counts as refused.
        return 0;
    }
}

int PluginLoadSession::registerClass(const QvClassDefinition* definition)
{
    if (definition == nullptr) {
        m_errors << QStringLiteral("An empty class record was handed in and ignored.");
        return 0;
    }
    // The registry gets the session's error list to fill, and only accepted classes raise the
    // count that the loader reads later.
    if (!m_registry.registerClass(*definition, m_bundleName, m_errors))
        return 0;
    ++m_classesRegistered;
    return 1;
}

} // namespace fw
