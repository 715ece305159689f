#pragma once
// A ScriptRunner that keeps the script away from everything but the language itself.
//
// Every Run gets a fresh JavaScript engine with only the language's standard objects (no
// console, no Qt objects, no imports, no context object), so nothing of the program, no file
// and no network can be reached, and nothing one script leaves behind is seen by the next.
// The engine lives on a thread of its own for the length of one run, with a stack of its own
// size (the engine's overflow check needs an ordinary thread stack, which a cooperative
// fiber does not have) and without an event loop, so jobs a script queues (promise reactions)
// never run after it. The calling thread watches the clock meanwhile: a script that runs past
// the time limit is interrupted and reported as a run-time error.
//
// Limits: the engine checks for the interruption between statements, so one long built-in
// call (filling a huge array) finishes before the script stops; memory is not capped.

#include "framework/script/ScriptRunner.h"

#include <chrono>

namespace fw {

class SandboxedScriptRunner : public ScriptRunner {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{2000};

    explicit SandboxedScriptRunner(std::chrono::milliseconds timeLimit = kDefaultTimeLimit);

    ScriptOutcome Run(const QString& source) override;

    std::chrono::milliseconds timeLimit() const { return m_timeLimit; }

private:
    std::chrono::milliseconds m_timeLimit;
};

} // namespace fw
