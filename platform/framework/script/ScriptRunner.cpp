/*
 * Ties the ScriptRunner interface to its sandboxed implementation, so callers need only the
 * interface's header.
 */
#include "framework/script/ScriptRunner.h"

#include "framework/script/SandboxedScriptRunner.h"

namespace fw {

ScriptRunner::~ScriptRunner() = default;

std::unique_ptr<ScriptRunner> makeScriptRunner()
{
    return std::make_unique<SandboxedScriptRunner>();
}

} // namespace fw
