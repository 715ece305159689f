#pragma once
// The application's settings: named values in memory, kept in one settings file in the
// property-list form. The file is read once when the store is made and written only when
// asked (the application does so as it quits); in between, putPref changes memory alone.
// The store never shows a message: failures come back as Boolean results.
//
// A settings file that exists but cannot be read (damaged, or written by a newer release)
// starts the store empty, as a missing file would, but is not lost: the next save first
// renames it aside to "<name>.plist.unreadable" (replacing an older one of that name).

#include "framework/files/FolderItem.h"
#include "framework/values/Dictionary.h"

#include <QString>
#include <memory>

class rcXMLPrefs {
public:
    // The application's own settings, "Halvorn Systems Quorvex.plist".
    explicit rcXMLPrefs(bool shared);
    // Settings of that name in the per-user preferences folder, or in the folder shared by
    // all users when `shared` is true.
    rcXMLPrefs(const QString& name, bool shared);

    // The value stored under the key in the kind it was stored or read in; Nil when absent.
    fw::Variant getPref(const QString& key) const;
    // Whether the key is stored (also when its value is Nil).
    bool hasPref(const QString& key) const;
    // Reads the settings file; its entries replace those of the same key in memory. False
    // when there is no file or it could not be read.
    bool loadPreferencesOK();
    // Stores the value in memory, replacing an older one; the file is not touched.
    void putPref(const QString& key, const fw::Variant& value);
    // Writes every setting to the file, replacing it in one step, and creates the
    // preferences folder when it is missing. False when there is no preferences folder or
    // the file could not be written; the file on disk is then as it was.
    bool savePrefsOK();

    // The settings file; nullptr when the platform gives no preferences folder.
    const std::shared_ptr<fw::FolderItem>& prefsFileItem() const { return prefsFile; }

private:
    void makeMe(const QString& name, bool shared);
    bool setUnreadableFileAside();

    std::shared_ptr<fw::Dictionary> prefsDict;
    std::shared_ptr<fw::FolderItem> prefsFile;
    // The file on disk could not be read: it is moved aside before the next save.
    bool m_fileUnreadable = false;
};
