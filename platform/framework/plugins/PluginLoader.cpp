/*
 * Opens plug-in libraries, runs their entries and keeps one record per file tried. Each load goes
 * through dlopen, the entry lookup and a short-lived session, whose count and errors are copied
 * into the record before it ends. Failures end up as text in the record instead of stopping the
 * folder loop.
 */
#include "framework/plugins/PluginLoader.h"

#include "framework/plugins/PluginLoadSession.h"
#include "framework/plugins/PluginRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace fw {
namespace {

// dlerror also clears the pending error, so its text is fetched once and copied at once.
QString lastDlError()
{
    const char* text = dlerror();
    return text != nullptr ? QString::fromLocal8Bit(text) : QStringLiteral("unknown reason");
}

} // namespace

PluginLoader::PluginLoader(PluginRegistry& registry) : m_registry(registry) {}

QString PluginLoader::defaultFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Plugins"));
}

void PluginLoader::loadFolder(const QString& folder)
{
    m_folder = folder;
    const QDir dir(folder);
    const QStringList files =
        dir.entryList({QStringLiteral("*.so")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const auto& file : files)
        loadBundle(dir.filePath(file));
}

// The record is stored whether or not loading worked, so a later check can tell a broken bundle
// from an absent one.
PluginBundleRecord PluginLoader::loadBundle(const QString& path)
{
    PluginBundleRecord record;
    record.path = QFileInfo(path).absoluteFilePath();
    record.name = QFileInfo(path).baseName();
    openAndRegister(record);
    m_bundles.push_back(record);
    return record;
}

void PluginLoader::openAndRegister(PluginBundleRecord& record)
{
    void* handle = dlopen(QFile::encodeName(record.path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        record.errors << QStringLiteral("The file could not be loaded as a plug-in bundle: %1.")
                             .arg(lastDlError());
        return;
    }
    dlerror();
    void* symbol = dlsym(handle, QV_PLUGIN_ENTRY_NAME);
    if (symbol == nullptr) {
        record.errors << QStringLiteral("The library has no entry '%1'.")
                             .arg(QLatin1String(QV_PLUGIN_ENTRY_NAME));
        // Nothing of it ran, so nothing can refer to it.
        dlclose(handle);
        return;
    }
    // From here on the library is not closed, since registered classes may point to routines
    // inside it.
    const auto entry = reinterpret_cast<QvPluginEntryFn>(symbol);

    PluginLoadSession session(m_registry, record.name, m_frameworkVersion);
    try {
        entry(session.host());
    } catch (...) {
        record.errors << QStringLiteral("The bundle's entry ended with an exception.");
    }
    // Set even after an exception: an entry that registers two classes and then throws leaves
    // loaded true, classCount 2 and an error.
    record.loaded = true;
    record.classCount = session.classesRegistered();
    record.errors << session.errors();
    if (record.classCount == 0)
        record.errors << QStringLiteral("The bundle registered no classes (framework version "
                                        "%1).")
                             .arg(m_frameworkVersion);
}

// With equal names the first one loaded is returned. The pointer goes into m_bundles, so loading
// another bundle can invalidate it.
const PluginBundleRecord* PluginLoader::findBundle(QStringView name) const
{
    for (const auto& bundle : m_bundles) {
        if (bundle.name == name)
            return &bundle;
    }
    return nullptr;
}

} // namespace fw
