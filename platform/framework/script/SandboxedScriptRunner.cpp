#include "framework/script/SandboxedScriptRunner.h"

#include <QJSEngine>
#include <QJSValue>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace fw {

namespace {

// The script is evaluated without a file name, so its own frames carry none; text the script
// hands to eval has frames of a file of its own ("eval code").

// One line of the engine's stack trace: "function:line:column:file", innermost first.
struct TraceFrame {
    QString function;
    int line = 0;
    QString file;
};

std::optional<TraceFrame> parseFrame(const QString& entry)
{
    // The file and the column come last; a function name may itself hold a colon.
    const qsizetype fileColon = entry.lastIndexOf(u':');
    if (fileColon <= 0)
        return std::nullopt;
    const qsizetype columnColon = entry.lastIndexOf(u':', fileColon - 1);
    if (columnColon <= 0)
        return std::nullopt;
    const qsizetype lineColon = entry.lastIndexOf(u':', columnColon - 1);
    if (lineColon < 0)
        return std::nullopt;
    bool ok = false;
    const int line = entry.mid(lineColon + 1, columnColon - lineColon - 1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return TraceFrame{entry.left(lineColon), line, entry.mid(fileColon + 1)};
}

std::vector<TraceFrame> parseTrace(const QStringList& trace)
{
    std::vector<TraceFrame> frames;
    for (const QString& entry : trace) {
        if (auto frame = parseFrame(entry))
            frames.push_back(*frame);
    }
    return frames;
}

// The innermost line of the script itself; lines of eval'd text count as the line of the eval.
int scriptLine(const std::vector<TraceFrame>& frames, const QJSValue& error)
{
    for (const TraceFrame& frame : frames) {
        if (frame.file.isEmpty() && frame.line > 0)
            return frame.line;
    }
    const QJSValue line = error.property(QStringLiteral("lineNumber"));
    return line.isNumber() ? line.toInt() : 0;
}

// A script that does not compile never gets a running frame: its trace holds only the place
// of the fault, without a function. A SyntaxError thrown while running (eval, JSON.parse,
// new Function) has at least the frame of the script's top level under it.
bool isCompileError(const QJSValue& error, const std::vector<TraceFrame>& frames)
{
    if (!error.isError() || error.errorType() != QJSValue::SyntaxError)
        return false;
    for (const TraceFrame& frame : frames) {
        if (!frame.function.isEmpty() || !frame.file.isEmpty())
            return false;
    }
    return true;
}

QString thrownText(const QJSValue& thrown)
{
    if (thrown.isError())
        return thrown.property(QStringLiteral("message")).toString();
    return thrown.toString();
}

QString timeLimitText(std::chrono::milliseconds limit)
{
    return QStringLiteral("The script ran longer than %1 ms and was stopped.").arg(limit.count());
}

// What the run's two threads share: the engine while it runs, so the watching thread can
// interrupt it, and whether the run has ended.
struct RunState {
    std::mutex mutex;
    std::condition_variable ended;
    QJSEngine* engine = nullptr;
    bool finished = false;
    bool timedOut = false; // the limit passed, maybe before the engine was ready
};

ScriptOutcome evaluate(QJSEngine& engine, const QString& source, std::chrono::milliseconds limit)
{
    QStringList trace;
    const QJSValue result = engine.evaluate(source, QString(), 1, &trace);
    if (engine.isInterrupted()) {
        engine.setInterrupted(false);
        if (result.isError())
            return {ScriptOutcome::Kind::RuntimeError, timeLimitText(limit), 0};
    }
    // Only a thrown value leaves a trace; a script whose last value is an Error object ended
    // normally.
    if (trace.isEmpty())
        return {};
    const std::vector<TraceFrame> frames = parseTrace(trace);
    const auto kind = isCompileError(result, frames) ? ScriptOutcome::Kind::CompileError
                                                     : ScriptOutcome::Kind::RuntimeError;
    return {kind, thrownText(result), scriptLine(frames, result)};
}

// Shows the engine to the watching thread for as long as it lives; made after the engine, so it
// is withdrawn before the engine goes, also when an exception ends the run.
class PublishedEngine {
public:
    PublishedEngine(RunState& state, QJSEngine& engine) : m_state(state)
    {
        std::lock_guard lock(m_state.mutex);
        m_state.engine = &engine;
        if (m_state.timedOut)
            engine.setInterrupted(true);
    }
    ~PublishedEngine()
    {
        std::lock_guard lock(m_state.mutex);
        m_state.engine = nullptr;
    }
    PublishedEngine(const PublishedEngine&) = delete;
    PublishedEngine& operator=(const PublishedEngine&) = delete;

private:
    RunState& m_state;
};

// The body of the run's own thread: a fresh engine, only the language's standard objects in
// its global object (no extensions installed), dropped when the script has ended.
void runOnOwnThread(RunState& state, const QString& source, std::chrono::milliseconds limit,
                    ScriptOutcome& outcome)
{
    try {
        QJSEngine engine;
        PublishedEngine published(state, engine);
        outcome = evaluate(engine, source, limit);
    } catch (const std::bad_alloc&) {
        outcome = {ScriptOutcome::Kind::RuntimeError,
                   QStringLiteral("There is not enough memory to run the script."), 0};
    }
    std::lock_guard lock(state.mutex);
    state.finished = true;
    state.ended.notify_all();
}

} // namespace

SandboxedScriptRunner::SandboxedScriptRunner(std::chrono::milliseconds timeLimit)
    : m_timeLimit(timeLimit)
{}

ScriptOutcome SandboxedScriptRunner::Run(const QString& source)
{
    RunState state;
    ScriptOutcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + m_timeLimit;
    std::thread runner;
    try {
        runner = std::thread(runOnOwnThread, std::ref(state), std::cref(source), m_timeLimit,
                             std::ref(outcome));
    } catch (const std::system_error&) {
        return {ScriptOutcome::Kind::RuntimeError,
                QStringLiteral("The script could not be started."), 0};
    }
    {
        std::unique_lock lock(state.mutex);
        if (!state.ended.wait_until(lock, deadline, [&] { return state.finished; })) {
            // The engine answers the interruption at its next statement and ends the run.
            state.timedOut = true;
            if (state.engine)
                state.engine->setInterrupted(true);
        }
    }
    runner.join();
    return outcome;
}

} // namespace fw
