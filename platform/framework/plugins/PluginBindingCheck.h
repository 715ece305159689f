#pragma once
// The start-up check of the plug-in member table. A missing bundle or member is found here,
// all at once, and ends the program with a clear alert, instead of surfacing as a failed
// call at the first comparison.
//
//     if (!fw::PluginBindingCheck(loader).verifyBindings(requirements))
//         return 1;

#include "framework/plugins/PluginRequirement.h"
#include "framework/seams/Seams.h"

#include <QList>
#include <QStringList>

namespace fw {

class PluginLoader;

class PluginBindingCheck {
public:
    explicit PluginBindingCheck(const PluginLoader& loader);

    // One sentence per problem, in the order of the requirements: a bundle not found, not
    // loadable or registering nothing (its members then go unlisted), a member not found, a
    // class whose superclass is missing. Empty when everything is there.
    QStringList problems(const QList<PluginRequirement>& requirements) const;

    // The Stop alert that lists the problems.
    static MessageDialogRequest failureAlert(const QStringList& problems);

    // True when nothing is missing. Otherwise shows the failure alert through the message
    // dialog seam and returns false; the caller then ends with a non-zero exit status.
    bool verifyBindings(const QList<PluginRequirement>& requirements) const;

private:
    const PluginLoader& m_loader;
};

} // namespace fw
