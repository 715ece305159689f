#pragma once
// What the program needs of one bundle: the declaration texts it binds from it.

#include <QString>
#include <QStringList>

namespace fw {

struct PluginRequirement {
    QString bundleName;       // "comparer"
    QStringList declarations; // "ImageComparer.__init", "ImageComparer.Mask.Set", ...
};

} // namespace fw
