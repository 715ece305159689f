#pragma once
// IProgressHandler: the type of MPImageFilter's ProgressHandler property. Progress reaches
// a handler through its OnProgress method; no filter of this bundle reports progress yet,
// so the type carries no members of its own.

#include "framework/plugins/PluginAPI.h"

namespace IProgressHandler {

const QvClassDefinition& classDefinition();

} // namespace IProgressHandler
