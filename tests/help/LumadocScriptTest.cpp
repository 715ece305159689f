// Script links of the help book: the code runs in the sandbox and each compile or run-time
// error becomes one help alert naming its line.

#include "framework/script/SandboxedScriptRunner.h"
#include "framework/seams/Seams.h"
#include "help/LDScripter.h"
#include "help/LumadocEngine.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Alerts and beeps are counted instead of shown.
class LumadocScript : public testing::Test {
protected:
    void SetUp() override
    {
        mSeams->beep = [this] { ++mBeeps; };
        mSeams->messageDialog = [this](const fw::MessageDialogRequest& request) {
            mAlerts.push_back(request);
            return 0;
        };
    }

    QString onlyExplanation() const
    {
        EXPECT_EQ(mAlerts.size(), 1u);
        return mAlerts.empty() ? QString() : mAlerts.front().explanation;
    }

    fw::SeamOverride mSeams;
    std::vector<fw::MessageDialogRequest> mAlerts;
    int mBeeps = 0;
    LumadocEngine mEngine;
};

TEST_F(LumadocScript, ACompileErrorOnTheThirdLineGivesOneCautionAlertNamingLineThree)
{
    mEngine.RunScript(QStringLiteral("var a = 1;\nvar b = 2;\nvar c = ;\n"));

    const QString explanation = onlyExplanation();
    EXPECT_TRUE(explanation.startsWith(QStringLiteral("Quillet Compile Error: ")))
        << explanation.toStdString();
    EXPECT_TRUE(explanation.endsWith(QStringLiteral(" at Line 3"))) << explanation.toStdString();
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts.front().message, QStringLiteral("The Help System encounted a problem."));
    EXPECT_EQ(mAlerts.front().icon, fw::MessageIcon::Caution);
    EXPECT_EQ(mBeeps, 1);
}

TEST_F(LumadocScript, ARunTimeErrorNamesTheExceptionsMessageAndItsLine)
{
    mEngine.RunScript(QStringLiteral("var a = 1;\n\nnoSuchCommand(a);\n"));

    EXPECT_EQ(onlyExplanation(),
              QStringLiteral("Quillet Runtime Error: noSuchCommand is not defined at Line 3"));
    EXPECT_EQ(mBeeps, 1);
}

TEST_F(LumadocScript, AScriptThatRunsCleanlyShowsNothing)
{
    mEngine.RunScript(QStringLiteral("var total = 0;\nfor (var i = 1; i <= 10; i++) total += i;"));

    EXPECT_TRUE(mAlerts.empty());
    EXPECT_EQ(mBeeps, 0);
}

TEST_F(LumadocScript, AScriptsGlobalObjectHoldsTheLanguagesOwnObjectsAndNothingElse)
{
    // The built-ins of the language as this engine provides them (it has no globalThis; a
    // script's own `this` is the global object). A name of the program or of the engine's
    // extensions (print, console, qsTr, Qt, gc) or of the web (URL) would be a leak. An engine
    // that provides more of the language needs its new names checked and added here.
    const QString language = QStringLiteral(
        "Array ArrayBuffer Atomics Boolean DataView Date Error EvalError Float32Array "
        "Float64Array Function Infinity Int16Array Int32Array Int8Array JSON Map Math NaN "
        "Number Object Promise Proxy RangeError ReferenceError Reflect RegExp Set "
        "SharedArrayBuffer String Symbol SyntaxError TypeError URIError Uint16Array Uint32Array "
        "Uint8Array Uint8ClampedArray WeakMap WeakSet decodeURI decodeURIComponent encodeURI "
        "encodeURIComponent escape eval isFinite isNaN parseFloat parseInt undefined unescape");
    mEngine.RunScript(QStringLiteral("throw Object.getOwnPropertyNames(this).sort().join(' ');"));

    EXPECT_EQ(onlyExplanation(),
              QStringLiteral("Quillet Runtime Error: ") + language + QStringLiteral(" at Line 1"));
}

TEST_F(LumadocScript, AnEndlessLoopIsStoppedAsARunTimeErrorAndTheNextScriptRunsNormally)
{
    fw::SandboxedScriptRunner runner(200ms);
    LDScripter looping(runner);
    looping.Source = QStringLiteral("while (true) { }");
    looping.Run();

    EXPECT_EQ(onlyExplanation(), QStringLiteral("Quillet Runtime Error: The script ran longer "
                                                "than 200 ms and was stopped. at Line 0"));

    mAlerts.clear();
    LDScripter next(runner);
    next.Source = QStringLiteral("var n = 2;\nthrow n * 21;");
    next.Run();
    EXPECT_EQ(onlyExplanation(), QStringLiteral("Quillet Runtime Error: 42 at Line 2"));
}

} // namespace
