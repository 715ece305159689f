/*
 * Follows debug lines from modDebug to its subscribers, and the assertion texts that travel the
 * same way. The subscriber list, the logging switch and the table of error codes are global, so
 * the fixture resets them around each test. Recorder keeps the lines it receives and can run a
 * hook in the middle of a delivery, which lets the last tests shrink the list while it is being
 * walked, first within one call and then from a second thread. Codes can be registered only after
 * init.
 */
#include "core/modDebug.h"

#include "framework/threads/Thread.h"
#include "framework/values/EndOfLine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

class Recorder : public ifDebugReceiver {
public:
    void handleMessage(const QString& message) override
    {
        // Stored before the hook runs, so the line is already counted when the hook changes the
        // subscriber list or starts a thread.
        lines.append(message);
        // Calling an empty std::function throws, and most receivers here have no hook.
        if (onMessage)
            onMessage();
    }
    QStringList lines;
    std::function<void()> onMessage;
};

class ModDebugTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts from no subscribers and no code table, whatever ran earlier in the process; the
        // tests that count entries or skip init depend on it.
        modDebug::finalize();
        modDebug::gDebuggingON = true;
    }
    void TearDown() override
    {
        modDebug::finalize();
        modDebug::gDebuggingON = true;
    }
    std::shared_ptr<Recorder> subscribed()
    {
        auto r = std::make_shared<Recorder>();
        modDebug::subscribe(r);
        return r;
    }
};

// Builds the expected assertion as one string with a line break inside. For code 7 in
// modSample.failWith it gives "Assert in modSample.failWith:" and, on the next line, four blanks
// and "Error code: 7: " with the text.
QString assertLine(const QString& method, qint64 code, const QString& text)
{
    return QStringLiteral("Assert in ") + method + QStringLiteral(":") + fw::EndOfLine()
           + QStringLiteral("    Error code: ") + QString::number(code) + QStringLiteral(": ")
           + text;
}

} // namespace

// A module function of its own, so the assertion line has a caller to name.
namespace modSample {
void failWith(qint64 code, const QString& message)
{
    // The source location is left to assert_, which then reports this function, written with a dot
    // as modSample.failWith.
    modDebug::assert_(code, message);
}
} // namespace modSample

TEST_F(ModDebugTest, LinesReachEverySubscriberUnchangedInOrder)
{
    auto first = subscribed();
    auto second = subscribed();
    modDebug::debug(QStringLiteral("one"));
    modDebug::debug(QStringLiteral("  two\twith blanks  "));
    // Leading blanks, trailing blanks and the tab all have to survive: nothing is trimmed on the
    // way.
    EXPECT_EQ(first->lines, (QStringList{"one", "  two\twith blanks  "}));
    EXPECT_EQ(second->lines, first->lines);
}

TEST_F(ModDebugTest, LoggingOffDeliversNothingNotEvenAssertions)
{
    auto r = subscribed();
    modDebug::gDebuggingON = false;
    modDebug::debug(QStringLiteral("line"));
    modDebug::init();
    modDebug::addErrCode(5, QStringLiteral("five"));
    // Registering 5 twice raises an assertion, as DuplicateCodeAssertsAndKeepsTheFirstText shows;
    // with logging off even that line must stay away.
    modDebug::addErrCode(5, QStringLiteral("again"));
    EXPECT_TRUE(r->lines.isEmpty());
}

TEST_F(ModDebugTest, ALineSentWithNoSubscriberIsLostNotKeptForALaterOne)
{
    modDebug::debug(QStringLiteral("lost"));
    auto late = subscribed();
    modDebug::debug(QStringLiteral("kept"));
    EXPECT_EQ(late->lines, QStringList{"kept"});
}

TEST_F(ModDebugTest, DoubleSubscriptionDeliversTwiceAndUnsubscribeRemovesOneEntry)
{
    auto r = std::make_shared<Recorder>();
    modDebug::subscribe(r);
    modDebug::subscribe(r);
    modDebug::debug(QStringLiteral("a"));
    // One line through two entries makes 2. After one entry is removed, the next line adds one
    // more, which makes 3.
    EXPECT_EQ(r->lines.size(), 2);

    modDebug::unSubscribe(r.get());
    modDebug::debug(QStringLiteral("b"));
    EXPECT_EQ(r->lines.size(), 3);

    // Was never subscribed, so removing it must leave the one remaining entry in place.
    Recorder stranger;
    modDebug::unSubscribe(&stranger);
    EXPECT_EQ(modDebug::subscribers.size(), 1u);
}

TEST_F(ModDebugTest, DuplicateCodeAssertsAndKeepsTheFirstText)
{
    auto r = subscribed();
    modDebug::init();
    modDebug::addErrCode(5, QStringLiteral("first"));
    modDebug::addErrCode(5, QStringLiteral("second"));
    ASSERT_EQ(r->lines.size(), 1);
    EXPECT_EQ(r->lines[0], assertLine("modDebug.addErrCode", -1001,
                                      "Error code 5 already registered! Cannot duplicate."));
    // The assertion arrives as a single message with one break between its two lines and none at
    // the end.
    EXPECT_EQ(r->lines[0].count(fw::EndOfLine()), 1);
    EXPECT_EQ(modDebug::errorCodesDict->value(5), "first");
}

TEST_F(ModDebugTest, RegisteringBeforeInitAssertsAndRegistersNothing)
{
    auto r = subscribed();
    modDebug::addErrCode(101, QStringLiteral("The folderItem '^1' is NIL."));
    ASSERT_EQ(r->lines.size(), 1);
    EXPECT_EQ(r->lines[0],
              assertLine("modDebug.addErrCode", -1002, "You must first call 'modDebug.init'"));
    // The refused registration must not create the table either; init alone does that.
    EXPECT_FALSE(modDebug::errorCodesDict.has_value());
}

TEST_F(ModDebugTest, InitAgainLeavesOnlyTheXmlCode)
{
    modDebug::init();
    modDebug::addErrCode(101, QStringLiteral("x"));
    modDebug::addErrCode(0, QStringLiteral("zero"));
    modDebug::addErrCode(-7, QStringLiteral("negative"));
    // Three codes registered here plus the XML code that init brings. Zero and negative numbers
    // are accepted as codes like any other.
    EXPECT_EQ(modDebug::errorCodesDict->size(), 4);
    modDebug::init();
    ASSERT_EQ(modDebug::errorCodesDict->size(), 1);
    EXPECT_EQ(modDebug::errorCodesDict->value(-1000),
              "Expected XML content, but got non-XML string");
}

struct AssertTextCase {
    qint64 code;
    const char* message;
    const char* expectedText;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AssertTextCase; otherwise failures would show the case as raw bytes.
void PrintTo(const AssertTextCase& c, std::ostream* os)
{
    *os << c.code << " \"" << c.message << '"';
}

// Adds the parameter through WithParamInterface because ModDebugTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class ModDebugAssertText : public ModDebugTest,
                           public ::testing::WithParamInterface<AssertTextCase> {};

TEST_P(ModDebugAssertText, ChoosesMessageThenRegisteredTextThenUnknown)
{
    auto r = subscribed();
    modDebug::init();
    // Code 0 gets a text of its own to show that the lookup goes by presence in the table and does
    // not treat zero as "no code".
    modDebug::addErrCode(0, QStringLiteral("zero text"));
    modDebug::addErrCode(-5, QStringLiteral("minus five text"));
    const auto& c = GetParam();
    modSample::failWith(c.code, QString::fromUtf8(c.message));
    // Exactly one line also means that the two registrations above raised no assertion of their
    // own.
    ASSERT_EQ(r->lines.size(), 1);
    EXPECT_EQ(r->lines[0], assertLine("modSample.failWith", c.code, c.expectedText));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModDebugAssertText,
    ::testing::Values(AssertTextCase{-1000, "", "Expected XML content, but got non-XML string"},
                      AssertTextCase{7, "", "Unknown error code"},
                      AssertTextCase{-1000, "own words", "own words"},
                      AssertTextCase{0, "", "zero text"}, AssertTextCase{-5, "", "minus five text"},
                      AssertTextCase{123456789, "", "Unknown error code"}));

TEST_F(ModDebugTest, AssertionWithoutANameableCallerSaysUnknownMethod)
{
    auto r = subscribed();
    // Passing a default-constructed location replaces the caller's, so there is no function name
    // to report.
    modDebug::assert_(7, QString(), std::source_location{});
    ASSERT_EQ(r->lines.size(), 1);
    EXPECT_EQ(r->lines[0], QStringLiteral("Assert in unknown method:") + fw::EndOfLine()
                               + QStringLiteral("    Error code: 7: Unknown error code"));
}

TEST_F(ModDebugTest, AssertionWithEmptyMessageBeforeInitIsUnknownCode)
{
    auto r = subscribed();
    // Code -1000 has a text once init has run, but here there is no table yet, so even this code
    // counts as unknown.
    modSample::failWith(-1000, QString());
    ASSERT_EQ(r->lines.size(), 1);
    EXPECT_EQ(r->lines[0], assertLine("modSample.failWith", -1000, "Unknown error code"));
}

TEST_F(ModDebugTest, ReceiverLeavingDuringDeliveryKeepsTheWalkInsideTheList)
{
    auto first = subscribed();
    auto second = subscribed();
    auto third = subscribed();
    // The first receiver takes everyone else off the list while the line is on its way.
    first->onMessage = [&] {
        modDebug::unSubscribe(second.get());
        modDebug::unSubscribe(third.get());
    };
    modDebug::debug(QStringLiteral("line"));
    EXPECT_EQ(first->lines.size(), 1);
    // The list falls from three entries to one while the first receiver is being served. A walk
    // that kept the old count would reach for entries 1 and 2, which are gone.
    EXPECT_EQ(second->lines.size() + third->lines.size(), 0);
    EXPECT_EQ(modDebug::subscribers.size(), 1u);
}

namespace {
// Logs one line from a cooperative thread, so the delivery yields between receivers.
class LoggingThread : public fw::Thread {
protected:
    void Event_Run() override { modDebug::debug(QStringLiteral("from a thread")); }
};

// Unsubscribes receivers while the logging thread is yielding.
class UnsubscribingThread : public fw::Thread {
public:
    // Holds shared pointers, so the receivers stay alive while they are being taken off the list;
    // it has to be filled before Run.
    std::vector<std::shared_ptr<Recorder>> victims;

protected:
    void Event_Run() override
    {
        for (auto& v : victims)
            modDebug::unSubscribe(v.get());
    }
};

// Keeps the event loop turning until the condition holds. After ten seconds it returns without
// reporting a failure, and the checks that follow have to notice.
void runUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
} // namespace

TEST_F(ModDebugTest, ReceiversLeavingWhileDeliveryYieldsAreNeitherCalledNorOverrun)
{
    auto first = subscribed();
    auto second = subscribed();
    auto third = subscribed();
    LoggingThread logger;
    UnsubscribingThread other;
    other.victims = {second, third};
    // The logger delivers to the first receiver, yields; the other thread then empties the
    // rest of the list before the logger comes back.
    first->onMessage = [&] { other.Run(); };
    // The hook must be in place by now, since it is what starts the other thread from inside the
    // delivery.
    logger.Run();
    // Waits for both threads: the checks need the finished delivery, and both objects are locals
    // that go away with the test.
    runUntil([&] {
        return logger.state() == fw::Thread::State::NotRunning
               && other.state() == fw::Thread::State::NotRunning;
    });
    EXPECT_EQ(first->lines, QStringList{"from a thread"});
    EXPECT_TRUE(second->lines.isEmpty());
    EXPECT_TRUE(third->lines.isEmpty());
}
