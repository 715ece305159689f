#pragma once
// What the loader found out about one bundle file.

#include <QString>
#include <QStringList>

namespace fw {

struct PluginBundleRecord {
    QString name; // the file name up to its first point: "comparer" for comparer.so
    QString path;
    bool loaded = false; // the library opened and its entry ran
    int classCount = 0;  // classes it registered
    QStringList errors;  // one sentence each; a bundle may load and still have some
};

} // namespace fw
