// Exceptions escaping a thread's body, and exceptions in flight while threads switch.
#include "ThreadTestSupport.h"
#include "framework/threads/Yield.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace fw::test {
namespace {

// raise runs inside the thread's body, and description is the text describeException must give for
// what it threw.
struct EscapeCase {
    const char* name;
    std::function<void()> raise;
    const char* description;
};

class ThreadEscapingException : public testing::TestWithParam<EscapeCase> {};

TEST_P(ThreadEscapingException, ReachesTheHandlerOnTheSchedulersStackAndEndsTheRun)
{
    CapturedUnhandled handler;
    bool unwound = false;
    // Starts as Running so that the check for NotRunning can pass only if the handler has stored
    // the state it saw.
    Thread::State stateAtReport = Thread::State::Running;
    LambdaThread t;
    setUnhandledExceptionHandler([&](std::exception_ptr error) {
        handler.errors.push_back(error);
        handler.threadAtReport.push_back(Thread::current());
        stateAtReport = t.state();
        return true;
    });
    t.setBody([&](LambdaThread&) {
        SetOnDestruction guard{unwound};
        // Gives up control once before throwing, so the exception leaves a body that has already
        // been switched out and resumed.
        yieldToOtherThreads();
        GetParam().raise();
    });
    t.Run();
    ASSERT_TRUE(runEventsUntil([&] { return !handler.errors.empty(); }));
    ASSERT_EQ(handler.errors.size(), 1u);
    EXPECT_EQ(describeException(handler.errors[0]), QString::fromLatin1(GetParam().description));
    // A null current thread means the handler ran outside every thread's body.
    EXPECT_EQ(handler.threadAtReport[0], nullptr);
    EXPECT_EQ(stateAtReport, Thread::State::NotRunning);
    EXPECT_TRUE(unwound);

    // The body is unchanged and throws again, so the second run shows up as a second recorded
    // error.
    t.Run(); // the failure does not spoil the object
    ASSERT_TRUE(runEventsUntil([&] { return handler.errors.size() == 2; }));
}

// The int 42 carries no text of its own, so it stands for the types that get the fixed
// description.
INSTANTIATE_TEST_SUITE_P(
    Threads, ThreadEscapingException,
    testing::Values(EscapeCase{"StdException", [] { throw std::runtime_error("render failed"); },
                               "render failed"},
                    EscapeCase{"RuntimeException",
                               [] { throw RuntimeException(QStringLiteral("nil page")); },
                               "nil page"},
                    EscapeCase{"OtherType", [] { throw 42; }, "unknown exception"}),
    [](const testing::TestParamInfo<EscapeCase>& param) { return std::string(param.param.name); });

// The bare throw rethrows the exception being handled, so this must be called from within a catch
// block; with none being handled, the program would terminate.
QString currentExceptionText()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromLatin1(e.what());
    }
}

// Each thread handles its own exceptions: a yield inside a catch block must not let another
// thread's exception take the place of the one being handled.
TEST(ThreadExceptions, EachThreadKeepsTheExceptionItIsHandling)
{
    // With the threads taking turns, A is caught first, then B while A is still being handled. The
    // second yield in a lets b read its text and leave its handler before a looks, so a reads A
    // after B has come and gone.
    QString seenByA, seenByB;
    LambdaThread a([&](LambdaThread&) {
        try {
            throw std::runtime_error("A");
        } catch (...) {
            yieldToOtherThreads();
            yieldToOtherThreads();
            seenByA = currentExceptionText();
        }
    });
    LambdaThread b([&](LambdaThread&) {
        try {
            throw std::runtime_error("B");
        } catch (...) {
            yieldToOtherThreads();
            seenByB = currentExceptionText();
        }
    });
    a.Run();
    b.Run();
    ASSERT_TRUE(runEventsUntil([&] {
        return a.state() == Thread::State::NotRunning && b.state() == Thread::State::NotRunning;
    }));
    EXPECT_EQ(seenByA, QStringLiteral("A"));
    EXPECT_EQ(seenByB, QStringLiteral("B"));
}

TEST(ThreadExceptions, AnUnwindInOneThreadIsNotInFlightInAnother)
{
    // The destructor runs while the exception is still looking for its handler, so the switch to
    // the other thread happens in mid-unwind. Destructors are noexcept by default, so an exception
    // leaving the yield here would terminate the program.
    struct YieldOnDestruction {
        ~YieldOnDestruction() { yieldToOtherThreads(); }
    };
    // Stays -1 if the other body never ran, which keeps that case apart from a true count of 0.
    int inFlightSeenByOther = -1;
    bool caught = false;
    LambdaThread unwinding([&](LambdaThread&) {
        try {
            YieldOnDestruction guard;
            throw std::runtime_error("unwinding");
        } catch (const std::runtime_error&) {
            caught = true;
        }
    });
    // During the yield the unwinding thread has one uncaught exception; a count shared between the
    // threads would show 1 here instead of 0.
    LambdaThread other([&](LambdaThread&) { inFlightSeenByOther = std::uncaught_exceptions(); });
    unwinding.Run();
    other.Run();
    // Waits for the unwinding thread alone, so the check on the count also needs the other body to
    // have run by then.
    ASSERT_TRUE(runEventsUntil([&] { return unwinding.state() == Thread::State::NotRunning; }));
    EXPECT_TRUE(caught);
    EXPECT_EQ(inFlightSeenByOther, 0);
}

} // namespace
} // namespace fw::test
