#pragma once
// The program's plug-in entry table: the bundles in the "Plugins" folder beside the
// executable are loaded and every member the program calls is bound by its declaration text
// before any window exists. A missing bundle or member ends start-up with an alert naming it.

#include "framework/plugins/PluginMember.h"
#include "framework/plugins/PluginRequirement.h"

#include <QList>

namespace fw {
class PluginRegistry;
}

namespace PluginTable {

// What the program binds, bundle by bundle.
QList<fw::PluginRequirement> requirements();

// Where the bundles are: "Plugins" beside the executable unless set otherwise (tests run
// from another folder than the program).
void setFolder(const QString& folder);
QString folder();

// Loads the bundles and verifies every binding. False (after the alert) when something is
// missing; the program then exits with a non-zero status.
bool load();

// The bound entry of a member, by declaration text.
fw::PluginMember member(const QString& declaration);

// The table every plug-in class and member lives in.
fw::PluginRegistry& registry();

} // namespace PluginTable
