#pragma once
// Runs the text of a script and tells how it ended. The program hands scripts it finds in its
// own documents to a runner and shows the errors; what a script may reach is the runner's
// business (SandboxedScriptRunner reaches nothing of the program). Called on the GUI thread;
// Run returns when the script has ended, or when the runner stops it for running too long.

#include "framework/script/ScriptOutcome.h"

#include <QString>
#include <memory>

namespace fw {

class ScriptRunner {
public:
    virtual ~ScriptRunner();

    // Compiles `source` and, when it compiles, runs it to its end.
    virtual ScriptOutcome Run(const QString& source) = 0;
};

// The runner the program uses: a sandbox with the default time limit.
std::unique_ptr<ScriptRunner> makeScriptRunner();

} // namespace fw
