#pragma once
// One release offered by an update feed: what the updater reads of an <item> of the appcast.
// A plain value, copied freely; the updater hands it to its didFindValidUpdate event.

#include <QString>

namespace fw {

struct SUAppcastItemMBS {
    QString title;
    // The release's version as the updater compares it ("sparkle:version").
    QString versionString;
    // The version as shown to people ("sparkle:shortVersionString"); the versionString when
    // the feed gives none.
    QString displayVersionString;
    // The enclosure's signature, reported as read; nothing here checks it, since nothing
    // downloaded is ever installed.
    QString DSASignature;
    // The enclosure's address (the release's file) and the release's web page (<link>).
    QString fileURL;
    QString infoURL;
};

} // namespace fw
