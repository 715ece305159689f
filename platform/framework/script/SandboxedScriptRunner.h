#pragma once
// A ScriptRunner that keeps the script away from everything but the language itself, and keeps
// its caller waiting no longer than a time limit.
//
// Every Run gets a fresh JavaScript engine with only the language's standard objects (no
// console, no Qt objects, no imports, no context object; the web's URL classes that the engine
// adds are taken out), so nothing of the program, no file and no network can be reached, and
// nothing one script leaves behind is seen by the next. The engine lives on a thread of its own
// for the length of one run, with a stack of its own size (the engine's overflow check needs an
// ordinary thread stack, which a cooperative fiber does not have) and without an event loop,
// so jobs a script queues (promise reactions) never run after it. The engine is made, used and
// dropped on that thread only.
//
// The time limit. The calling thread waits for the script at most until the limit has passed
// since Run was called. A script still running then is told to stop, Run reports the limit as a
// run-time error at once, and the run is left to end on its own thread; its thread is joined
// once it has ended (by a later Run, or at program exit).
//
// What a script can still cost. The engine answers the stop only between statements, so a
// script stopped inside one long call of a built-in function ("xy".repeat(1 << 29), join or
// sort of a huge array) goes on in the background until that call returns: one core for as
// long as the call takes, and whatever memory the call asks for. Memory is not capped: the
// engine has no heap limit, so within its time a script may take as much as the engine hands
// it, and one call alone can ask for gigabytes (that repeat builds a 2 GiB string). All of it
// is given back when the engine is dropped. Only one such run is kept at a time: a Run made
// while an earlier one is still stopping waits for it within its own limit, and when it has
// not ended by then reports a run-time error without starting the script. At program exit a
// run still stopping gets kExitWait to end, so its engine is dropped before the process goes
// (the program's last windows are already gone, only its ending waits); one still busy then
// stays parked on its thread, its engine untouched, until the process is gone, and a leak
// checker at exit counts that engine's memory as lost.
//
// Run is called on one thread at a time (the GUI thread).

#include "framework/script/ScriptRunner.h"

#include <chrono>

namespace fw {

class SandboxedScriptRunner : public ScriptRunner {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{2000};
    // How long program exit waits for a run that is still stopping.
    static constexpr std::chrono::milliseconds kExitWait{10000};

    explicit SandboxedScriptRunner(std::chrono::milliseconds timeLimit = kDefaultTimeLimit);

    ScriptOutcome Run(const QString& source) override;

    std::chrono::milliseconds timeLimit() const { return m_timeLimit; }

private:
    std::chrono::milliseconds m_timeLimit;
};

} // namespace fw
