#pragma once
// Runs the script code of one "LDScript:" link of the help book and reports its errors.
//
// LumadocEngine::RunScript makes one for every script and drops it when the script has run.
// The code runs in the framework's sandboxed script runner: it sees the language and nothing
// of the program, has no context object, and is stopped when it runs too long (a run-time
// error, reported once the limit has passed even while the script is still inside one long
// call of a built-in, which then ends in the background). A compile error or a run-time error
// becomes one help alert through LumadocGlobals::LDError. GUI thread only; Run returns when the
// script has ended or been stopped and its alert, if any, has been dismissed.

#include <QString>
#include <memory>

namespace fw {
class ScriptRunner;
}

class LDScripter {
public:
    // Runs with the program's sandbox.
    LDScripter();
    // Runs with `runner`, which stays the caller's and must outlive the scripter.
    explicit LDScripter(fw::ScriptRunner& runner);
    ~LDScripter();

    // The script code to run.
    QString Source;

    // Compiles and runs Source at once.
    void Run();

private:
    // `errorNumber` is the compiler's number for the fault; the alert does not show it.
    void Event_CompilerError(int line, int errorNumber, const QString& message);
    void Event_RuntimeError(int line, const QString& exceptionMessage);

    std::unique_ptr<fw::ScriptRunner> m_ownRunner;
    fw::ScriptRunner& m_runner;
};
