// The sandboxed runner: how compile and run-time errors are told apart and placed on their
// line, the time limit, and that a script reaches nothing beyond the language.

#include "framework/script/SandboxedScriptRunner.h"

#include <QSet>
#include <QStringList>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>

using fw::SandboxedScriptRunner;
using fw::ScriptOutcome;
using Kind = fw::ScriptOutcome::Kind;
using namespace std::chrono_literals;

namespace {

struct ErrorCase {
    const char* name;
    const char* source;
    Kind kind;
    const char* message; // nullptr: any message
    int line;
};

void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScriptErrors : public testing::TestWithParam<ErrorCase> {};

const ErrorCase kErrorCases[] = {
    {"SyntaxErrorOnTheThirdLine", "var a = 1;\nvar b = 2;\nvar c = ;\n", Kind::CompileError,
     nullptr, 3},
    {"ReturnOutsideAFunction", "var a = 1;\nreturn a;\n", Kind::CompileError, nullptr, 2},
    {"ModuleImport", "import x from '/etc/passwd';\n", Kind::CompileError, nullptr, 1},
    {"UnknownName", "var a = 1;\nfoo();\n", Kind::RuntimeError, "foo is not defined", 2},
    {"ErrorThrownInAFunction", "function f() {\n  throw new Error('deep');\n}\nf();\n",
     Kind::RuntimeError, "deep", 2},
    {"PlainValueThrown", "var a = 1;\n\nthrow 'plain';\n", Kind::RuntimeError, "plain", 3},
    {"SyntaxErrorOfEvaldTextIsRaisedWhileRunning", "var a = 1;\neval('(');\n", Kind::RuntimeError,
     nullptr, 2},
    {"SyntaxErrorOfJsonIsRaisedWhileRunning", "var a = 1;\n\nJSON.parse('{');\n",
     Kind::RuntimeError, nullptr, 3},
    {"EndlessRecursion", "function f() { return f(); }\nf();\n", Kind::RuntimeError, nullptr, 1},
    {"TypeErrorInAnAnonymousFunction", "var o = null;\n(function () {\n  return o.x;\n})();\n",
     Kind::RuntimeError, nullptr, 3},
};

TEST_P(ScriptErrors, AreOfTheirKindAndOnTheirLine)
{
    const ErrorCase& c = GetParam();
    SandboxedScriptRunner runner;
    const ScriptOutcome outcome = runner.Run(QString::fromUtf8(c.source));
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.line, c.line);
    EXPECT_FALSE(outcome.message.isEmpty());
    if (c.message) {
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(SandboxedScriptRunner, ScriptErrors, testing::ValuesIn(kErrorCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SandboxedScriptRunner, AScriptThatRunsToItsEndHasNoError)
{
    SandboxedScriptRunner runner;
    for (const char* source : {"var a = 1 + 1;", "", "new Error('made, not thrown')",
                               "try { throw 1; } catch (e) { }"}) {
        const ScriptOutcome outcome = runner.Run(QString::fromUtf8(source));
        EXPECT_EQ(outcome.kind, Kind::Completed) << source << ": " << outcome.message.toStdString();
        EXPECT_FALSE(outcome.failed());
    }
}

TEST(SandboxedScriptRunner, AnEndlessLoopIsStoppedAtTheTimeLimitAsARunTimeError)
{
    SandboxedScriptRunner runner(200ms);
    for (const char* source : {"var x = 0;\nwhile (true) { x++; }\n",
                               "function spin() {\n  for (;;) { }\n}\nspin();\n"}) {
        const auto start = std::chrono::steady_clock::now();
        const ScriptOutcome outcome = runner.Run(QString::fromUtf8(source));
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(outcome.kind, Kind::RuntimeError) << source;
        EXPECT_EQ(outcome.message,
                  QStringLiteral("The script ran longer than 200 ms and was stopped."));
        EXPECT_GE(took, 200ms);
        EXPECT_LT(took, 5s);
    }
}

TEST(SandboxedScriptRunner, ALimitThatPassesBeforeTheEngineIsReadyStillStopsTheLoop)
{
    SandboxedScriptRunner runner(0ms);
    const auto start = std::chrono::steady_clock::now();
    const ScriptOutcome outcome = runner.Run(QStringLiteral("while (true) { }"));
    EXPECT_EQ(outcome.kind, Kind::RuntimeError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(SandboxedScriptRunner, AScriptAfterAnInterruptedOneRunsNormally)
{
    SandboxedScriptRunner runner(200ms);
    ASSERT_EQ(runner.Run(QStringLiteral("while (true) { }")).kind, Kind::RuntimeError);

    EXPECT_EQ(
        runner.Run(QStringLiteral("var sum = 0;\nfor (var i = 0; i < 1000; i++) sum += i;")).kind,
        Kind::Completed);
    const ScriptOutcome outcome = runner.Run(QStringLiteral("var x = 6 * 7;\nthrow x;\n"));
    EXPECT_EQ(outcome.kind, Kind::RuntimeError);
    EXPECT_EQ(outcome.message, QStringLiteral("42"));
    EXPECT_EQ(outcome.line, 2);
}

// One call of a built-in that runs for seconds (longer still on a slow or busy machine) on a
// few megabytes: the engine cannot stop it before it returns. Each call below outlasts the
// limit it is run under several times over even on a fast machine, so that no machine is quick
// enough to finish it within the limit.
const QString kLongCall = QStringLiteral("var found = Array(2e8).includes(1);");
// The same call shorter: it ends well within the wait at program exit.
const QString kShorterLongCall = QStringLiteral("var found = Array(1e8).includes(1);");

TEST(SandboxedScriptRunner, ALongCallOfABuiltInIsLeftAtTheLimitAndStopsOnItsOwn)
{
    SandboxedScriptRunner runner(200ms);
    const auto start = std::chrono::steady_clock::now();
    const ScriptOutcome stopped = runner.Run(kLongCall);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_EQ(stopped.kind, Kind::RuntimeError);
    EXPECT_EQ(stopped.message,
              QStringLiteral("The script ran longer than 200 ms and was stopped."));
    EXPECT_EQ(stopped.line, 0);

    // While it goes on, no other script starts, and the caller still waits no longer than its
    // limit for that answer.
    const ScriptOutcome refused = runner.Run(QStringLiteral("var a = 1;"));
    EXPECT_EQ(refused.kind, Kind::RuntimeError);
    EXPECT_EQ(refused.message,
              QStringLiteral("An earlier script that ran too long has not stopped yet."));

    // A script given time enough waits for the call to end, then runs as any other.
    SandboxedScriptRunner patient(120s);
    const ScriptOutcome later = patient.Run(QStringLiteral("var n = 6 * 7;\nthrow n;\n"));
    EXPECT_EQ(later.kind, Kind::RuntimeError);
    EXPECT_EQ(later.message, QStringLiteral("42"));
    EXPECT_EQ(later.line, 2);
    EXPECT_FALSE(runner.Run(QStringLiteral("var b = 2;")).failed());
}

TEST(SandboxedScriptRunner, AProgramThatEndsWhileALongCallIsStoppingWaitsForItAndEndsCleanly)
{
    // The run's engine is dropped on its own thread before the process goes: nothing crashes
    // and a leak checker finds nothing.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SandboxedScriptRunner runner(100ms);
            const bool stopped = runner.Run(kShorterLongCall).failed();
            std::exit(stopped ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(SandboxedScriptRunner, NothingBeyondTheLanguageIsReachable)
{
    SandboxedScriptRunner runner;
    for (const char* name :
         {"qt", "Qt", "console", "print", "require", "XMLHttpRequest", "fetch", "gc",
          "importScripts", "process", "WorkerScript", "QJSEngine", "URL", "URLSearchParams"}) {
        const ScriptOutcome outcome =
            runner.Run(QStringLiteral("throw typeof %1;").arg(QString::fromUtf8(name)));
        EXPECT_EQ(outcome.message, QStringLiteral("undefined")) << name;
    }
    // The script's own object is no object of the program either.
    EXPECT_EQ(runner.Run(QStringLiteral("throw Object.getPrototypeOf(this) === Object.prototype;"))
                  .message,
              QStringLiteral("true"));
}

TEST(SandboxedScriptRunner, TheGlobalObjectHoldsOnlyTheLanguagesOwnObjects)
{
    // The standard library of the language and nothing else: no names of the program.
    // clang-format off
    const QSet<QString> standard = {
        "Object", "String", "Symbol", "Number", "Boolean", "Array", "Function", "Date",
        "RegExp", "Error", "EvalError", "RangeError", "ReferenceError", "SyntaxError",
        "TypeError", "URIError", "AggregateError", "Promise", "SharedArrayBuffer",
        "ArrayBuffer", "DataView", "WeakSet", "Set", "WeakMap", "Map",
        "WeakRef", "FinalizationRegistry", "Int8Array", "Uint8Array", "Int16Array",
        "Uint16Array", "Int32Array", "Uint32Array", "Uint8ClampedArray", "Float32Array",
        "Float64Array", "BigInt64Array", "BigUint64Array", "BigInt", "Atomics", "Math", "JSON",
        "Reflect", "Proxy", "Intl", "globalThis", "undefined", "NaN", "Infinity", "eval",
        "parseInt", "parseFloat", "isNaN", "isFinite", "decodeURI", "decodeURIComponent",
        "encodeURI", "encodeURIComponent", "escape", "unescape"};
    // clang-format on
    SandboxedScriptRunner runner;
    const ScriptOutcome outcome =
        runner.Run(QStringLiteral("throw Object.getOwnPropertyNames(this).join(',');"));
    ASSERT_EQ(outcome.kind, Kind::RuntimeError);
    const QStringList names = outcome.message.split(u',');
    EXPECT_TRUE(names.contains(QStringLiteral("Math")));
    for (const QString& name : names)
        EXPECT_TRUE(standard.contains(name)) << name.toStdString();
}

TEST(SandboxedScriptRunner, ImportingAFileIsRefused)
{
    SandboxedScriptRunner runner;
    const ScriptOutcome outcome =
        runner.Run(QStringLiteral("import('file:///etc/passwd').then(function () { });"));
    EXPECT_TRUE(outcome.failed());
}

TEST(SandboxedScriptRunner, WhatOneScriptLeavesIsNotSeenByTheNext)
{
    SandboxedScriptRunner runner;
    ASSERT_FALSE(runner.Run(QStringLiteral("var leftover = 1; Math.leftover = 2;")).failed());
    EXPECT_EQ(
        runner.Run(QStringLiteral("throw typeof leftover + ' ' + typeof Math.leftover;")).message,
        QStringLiteral("undefined undefined"));
}

} // namespace
