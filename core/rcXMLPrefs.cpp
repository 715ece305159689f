#include "core/rcXMLPrefs.h"

#include "core/rcXMLDictionary.h"
#include "framework/files/SpecialFolders.h"

rcXMLPrefs::rcXMLPrefs(bool shared)
{
    makeMe(QStringLiteral("Halvorn Systems Quorvex"), shared);
}

rcXMLPrefs::rcXMLPrefs(const QString& name, bool shared)
{
    makeMe(name, shared);
}

void rcXMLPrefs::makeMe(const QString& name, bool shared)
{
    prefsDict = std::make_shared<fw::Dictionary>();
    const auto folder = shared ? fw::sharedPreferencesFolder() : fw::userPreferencesFolder();
    if (folder)
        prefsFile = folder->Child(name + QStringLiteral(".plist"));
    // A store whose file could not be read simply starts empty.
    loadPreferencesOK();
}

fw::Variant rcXMLPrefs::getPref(const QString& key) const
{
    return prefsDict->Lookup(key, fw::Variant());
}

bool rcXMLPrefs::hasPref(const QString& key) const
{
    return prefsDict->HasKey(key);
}

void rcXMLPrefs::putPref(const QString& key, const fw::Variant& value)
{
    prefsDict->SetValue(key, value);
}

bool rcXMLPrefs::loadPreferencesOK()
{
    if (!prefsFile || !prefsFile->Exists())
        return false;
    const bool loaded = rcXMLDictionary::LoadXML(*prefsDict, prefsFile);
    // A folder in the file's place is nothing to keep aside; the save will fail on it.
    m_fileUnreadable = !loaded && !prefsFile->IsDirectory();
    return loaded;
}

bool rcXMLPrefs::savePrefsOK()
{
    if (!prefsFile)
        return false;
    // The preferences folder is created by whoever first writes there.
    const auto folder = prefsFile->Parent();
    if (!folder || !folder->CreateAsFolder())
        return false;
    if (m_fileUnreadable && !setUnreadableFileAside())
        return false;
    return rcXMLDictionary::SaveXML(*prefsDict, prefsFile, true);
}

bool rcXMLPrefs::setUnreadableFileAside()
{
    // The file may be a newer release's settings: keep it rather than write over it.
    if (prefsFile->Exists()) {
        const auto aside =
            prefsFile->Parent()->Child(prefsFile->Name() + QStringLiteral(".unreadable"));
        if (!prefsFile->MoveTo(aside))
            return false;
    }
    m_fileUnreadable = false;
    return true;
}
