#pragma once
// One bundle's entry call: the host record handed to the entry and what the bundle
// registered through it. The host record points back here, which is how the context-free C
// service "class.register" knows the registry and the bundle it is called for; it is
// therefore valid only while the session (the entry call) lasts.

#include "framework/plugins/PluginAPI.h"

#include <QString>
#include <QStringList>

namespace fw {

class PluginRegistry;

class PluginLoadSession {
public:
    PluginLoadSession(PluginRegistry& registry, QString bundleName, double frameworkVersion);
    PluginLoadSession(const PluginLoadSession&) = delete;
    PluginLoadSession& operator=(const PluginLoadSession&) = delete;

    const QvPluginHost* host() const { return &m_host; }
    const PluginRegistry& registry() const { return m_registry; }
    int classesRegistered() const { return m_classesRegistered; }
    const QStringList& errors() const { return m_errors; }

    // The "class.register" service. Never lets an exception into the bundle's C frames.
    static int registerClassService(const QvPluginHost* host,
                                    const QvClassDefinition* definition) noexcept;

private:
    int registerClass(const QvClassDefinition* definition);

    PluginRegistry& m_registry;
    QString m_bundleName;
    QvPluginHost m_host{};
    int m_classesRegistered = 0;
    QStringList m_errors;
};

} // namespace fw
