#include "framework/script/SandboxedScriptRunner.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSValue>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <memory>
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

using Clock = std::chrono::steady_clock;

// Set when the program ends while a run is still going: from then on that run must neither
// make nor drop its engine, nor end its thread; all of these touch Qt's own data, which the
// ending process is destroying (an engine made without an application object stops the
// program).
std::atomic<bool> gProcessEnding{false};

// One run, shared by the caller and the run's thread, which holds it to its end: a run the
// caller stopped waiting for goes on without anything it uses going away.
struct RunState {
    explicit RunState(const QString& code) : source(code) {}

    const QString source;
    std::mutex mutex;
    std::condition_variable ended;
    // Guarded by mutex: the engine while it runs (so the caller can stop it), whether the run
    // has ended, whether the limit passed (maybe before the engine was ready).
    QJSEngine* engine = nullptr;
    bool finished = false;
    bool timedOut = false;
    // Written by the run's thread with `finished`; read once the run has ended.
    ScriptOutcome outcome;

    // Waits until the run has ended or the deadline has passed; whether it has ended.
    bool waitUntilEnded(Clock::time_point deadline)
    {
        std::unique_lock lock(mutex);
        return ended.wait_until(lock, deadline, [this] { return finished; });
    }

    // As waitUntilEnded; a run that has not ended by the deadline is told to stop under the
    // same lock, so it cannot end in between unnoticed. The engine stops at its next check
    // between statements; the caller goes on at once.
    bool waitUntilEndedOrStop(Clock::time_point deadline)
    {
        std::unique_lock lock(mutex);
        if (ended.wait_until(lock, deadline, [this] { return finished; }))
            return true;
        timedOut = true;
        if (engine)
            engine->setInterrupted(true);
        return false;
    }
};

ScriptOutcome evaluate(QJSEngine& engine, const QString& source)
{
    QStringList trace;
    const QJSValue result = engine.evaluate(source, QString(), 1, &trace);
    // Only a thrown value leaves a trace; a script whose last value is an Error object ended
    // normally.
    if (trace.isEmpty())
        return {};
    const std::vector<TraceFrame> frames = parseTrace(trace);
    const auto kind = isCompileError(result, frames) ? ScriptOutcome::Kind::CompileError
                                                     : ScriptOutcome::Kind::RuntimeError;
    return {kind, thrownText(result), scriptLine(frames, result)};
}

// Shows the engine to the calling thread for as long as it lives; made after the engine, so it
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

// A run whose program is ending stays where it is, its engine alive, until the process is gone.
void parkIfTheProcessIsEnding()
{
    while (gProcessEnding.load())
        std::this_thread::sleep_for(std::chrono::hours(1));
}

// The body of the run's own thread: a fresh engine with only the language's standard objects
// in its global object (no extensions installed), dropped when the script has ended.
void runOnOwnThread(const std::shared_ptr<RunState>& state)
{
    ScriptOutcome outcome;
    parkIfTheProcessIsEnding();
    try {
        QJSEngine engine;
        // The engine adds the web's URL classes, which are no part of the language.
        QJSValue global = engine.globalObject();
        for (const char* name : {"URL", "URLSearchParams"})
            global.deleteProperty(QLatin1String(name));
        PublishedEngine published(*state, engine);
        outcome = evaluate(engine, state->source);
        parkIfTheProcessIsEnding();
    } catch (const std::bad_alloc&) {
        outcome = {ScriptOutcome::Kind::RuntimeError,
                   QStringLiteral("There is not enough memory to run the script."), 0};
    }
    parkIfTheProcessIsEnding();
    std::lock_guard lock(state->mutex);
    state->outcome = outcome;
    state->finished = true;
    state->ended.notify_all();
}

// The runs the caller stopped waiting for, until their threads are joined. At most one is kept
// (Run starts no script while one is here), but the list does not rely on it.
//
// When the program ends, they are waited for while the application object still exists (a run
// may not even have made its engine yet): from the application object's destruction, and from
// this list's own at exit when there was none.
class StoppingRuns {
public:
    static StoppingRuns& instance()
    {
        static StoppingRuns runs;
        return runs;
    }

    void add(std::shared_ptr<RunState> state, std::thread thread)
    {
        m_runs.push_back({std::move(state), std::move(thread)});
        if (!m_waitAtExitSet) {
            qAddPostRoutine([] { instance().waitAtExit(); });
            m_waitAtExitSet = true;
        }
    }

    // Joins the runs that end by the deadline; whether none is left.
    bool waitUntilNoneLeft(Clock::time_point deadline)
    {
        while (!m_runs.empty() && m_runs.back().state->waitUntilEnded(deadline)) {
            m_runs.back().thread.join();
            m_runs.pop_back();
        }
        return m_runs.empty();
    }

    ~StoppingRuns() { waitAtExit(); }

private:
    StoppingRuns() = default;

    void waitAtExit()
    {
        m_waitAtExitSet = false;
        if (waitUntilNoneLeft(Clock::now() + SandboxedScriptRunner::kExitWait))
            return;
        gProcessEnding.store(true);
        for (Stopping& run : m_runs)
            run.thread.detach();
        m_runs.clear();
    }

    struct Stopping {
        std::shared_ptr<RunState> state;
        std::thread thread;
    };
    std::vector<Stopping> m_runs;
    bool m_waitAtExitSet = false;
};

} // namespace

SandboxedScriptRunner::SandboxedScriptRunner(std::chrono::milliseconds timeLimit)
    : m_timeLimit(timeLimit)
{
}

ScriptOutcome SandboxedScriptRunner::Run(const QString& source)
{
    const auto deadline = Clock::now() + m_timeLimit;
    // One script past its time at a time: its memory is given back before another may start.
    if (!StoppingRuns::instance().waitUntilNoneLeft(deadline)) {
        return {ScriptOutcome::Kind::RuntimeError,
                QStringLiteral("An earlier script that ran too long has not stopped yet."), 0};
    }
    const auto state = std::make_shared<RunState>(source);
    std::thread runner;
    try {
        runner = std::thread(runOnOwnThread, state);
    } catch (const std::system_error&) {
        return {ScriptOutcome::Kind::RuntimeError,
                QStringLiteral("The script could not be started."), 0};
    }
    if (state->waitUntilEndedOrStop(deadline)) {
        runner.join();
        return state->outcome;
    }
    StoppingRuns::instance().add(state, std::move(runner));
    return {ScriptOutcome::Kind::RuntimeError, timeLimitText(m_timeLimit), 0};
}

} // namespace fw
