/*
 * Hands the script in Source to a runner and turns a failed outcome into one help alert, worded by
 * whether compiling or running failed. Both constructors leave m_runner bound to a usable runner,
 * so Run need not know who owns it.
 */
#include "help/LDScripter.h"

#include "framework/script/ScriptRunner.h"
#include "help/LumadocGlobals.h"

namespace {

// The runner gives no numbers to compile errors; the alert never shows one anyway.
constexpr int kNoErrorNumber = 0;

} // namespace

// m_ownRunner is declared before m_runner and so is made first; swapping the members would bind
// the reference through a pointer not yet set.
LDScripter::LDScripter() : m_ownRunner(fw::makeScriptRunner()), m_runner(*m_ownRunner) {}

LDScripter::LDScripter(fw::ScriptRunner& runner) : m_runner(runner) {}

// Defined here because destroying the unique_ptr needs the complete ScriptRunner type, which the
// header only declares.
LDScripter::~LDScripter() = default;

void LDScripter::Run()
{
    const fw::ScriptOutcome outcome = m_runner.Run(Source);
    switch (outcome.kind) {
    case fw::ScriptOutcome::Kind::Completed:
        break;
    case fw::ScriptOutcome::Kind::CompileError:
        Event_CompilerError(outcome.line, kNoErrorNumber, outcome.message);
        break;
    case fw::ScriptOutcome::Kind::RuntimeError:
        Event_RuntimeError(outcome.line, outcome.message);
        break;
    }
}

void LDScripter::Event_CompilerError(int line, int /*errorNumber*/, const QString& message)
{
    LumadocGlobals::LDError(QStringLiteral("Quillet Compile Error: ") + message
                            + QStringLiteral(" at Line ") + QString::number(line));
}

void LDScripter::Event_RuntimeError(int line, const QString& exceptionMessage)
{
    LumadocGlobals::LDError(QStringLiteral("Quillet Runtime Error: ") + exceptionMessage
                            + QStringLiteral(" at Line ") + QString::number(line));
}
