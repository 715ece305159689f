#pragma once
// Loads the program's plug-in bundles into a registry: every "*.so" file of a folder
// ("Plugins" beside the executable), each opened with all its symbols resolved at once and
// kept private to it, then its entry "QuorvexPluginEntry" called with the host record.
//
// A bad bundle never stops the others: a file that is no library, a library without the
// entry, an entry that registers nothing (a bundle refuses a framework version too old for
// it) each leave an error in that bundle's record. Whether the program can run with what
// did load is decided afterwards by PluginBindingCheck.
//
// Loaded bundles stay loaded for the life of the process: the registry holds their
// routines, and bundles keep state of their own.

#include "framework/plugins/PluginBundleRecord.h"

#include <QString>
#include <vector>

namespace fw {

class PluginRegistry;

class PluginLoader {
public:
    // The framework version bundles are told. Bundles written for this framework need 5.5
    // or above.
    static constexpr double kFrameworkVersion = 6.0;

    explicit PluginLoader(PluginRegistry& registry);

    PluginRegistry& registry() const { return m_registry; }

    // Lets a test present an older or newer framework to the bundles it loads afterwards.
    void setFrameworkVersion(double version) { m_frameworkVersion = version; }
    double frameworkVersion() const { return m_frameworkVersion; }

    // The "Plugins" folder beside the executable.
    static QString defaultFolder();

    // Loads every bundle of the folder, in file-name order. A missing folder loads nothing;
    // the check afterwards reports each bundle the program needs as not found there.
    void loadFolder(const QString& folder);
    PluginBundleRecord loadBundle(const QString& path);

    // The folder of the last loadFolder, for messages.
    const QString& folder() const { return m_folder; }
    const std::vector<PluginBundleRecord>& bundles() const { return m_bundles; }
    const PluginBundleRecord* findBundle(QStringView name) const;

private:
    void openAndRegister(PluginBundleRecord& record);

    PluginRegistry& m_registry;
    double m_frameworkVersion = kFrameworkVersion;
    QString m_folder;
    std::vector<PluginBundleRecord> m_bundles;
};

} // namespace fw
