// The render thread's hand-back beside the automatic check, and requests that arrive while a
// run cannot be stopped at once. The scripted threads stand still wherever a test needs them:
// a render run inside its hand-back (a listener that keeps giving the other threads their
// turns), a check page in progress, a run inside a modal loop of its own.

#include "ManagerTestSupport.h"
#include "framework/threads/Thread.h"
#include "framework/threads/Yield.h"

#include <memory>
#include <ostream>
#include <string>
#include <utility>

using namespace enginetest;

namespace {

// Far beyond what a scripted check of three pages needs; a check that is never taken up
// again fails here instead of waiting for the general limit.
constexpr auto kCheckEnds = 5s;

class HandBackTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        openDocuments(3, 3);
        script().checkCounts = {{1, 5}, {2, 0}, {3, 12}};
        listener.afterCall = [this](const std::string& event) {
            if (event != "newPixReady" || !holdHandBack)
                return;
            // On the render thread, inside its hand-back: it gives the main thread and the
            // check its turns until the test lets it go, as a slow window would.
            inHandBack = true;
            while (holdHandBack)
                fw::yieldToOtherThreads();
            inHandBack = false;
        };
        engine().subscribe(&listener);
    }
    void TearDown() override
    {
        holdHandBack = false;
        script().holdRenders = false;
        script().holdCheckPage = 0;
        engine().unsubscribe(&listener);
        ManagerTest::TearDown();
    }

    // Asks for page 2 and waits until its run hands back and is held there.
    void renderIntoHeldHandBack()
    {
        holdHandBack = true;
        engine().setPage(2);
        ASSERT_TRUE(pumpUntil([this] { return inHandBack; }));
    }

    std::shared_ptr<fw::Thread> checkThread() const
    {
        std::shared_ptr<fw::Thread> last;
        for (const auto& weak : script().threads) {
            if (const auto thread = weak.lock(); dynamic_cast<ScriptedCheckThread*>(thread.get()))
                last = thread;
        }
        return last;
    }

    RecordingListener listener{"A", log};
    bool holdHandBack = false;
    bool inHandBack = false;
};

// ---- The check beside the render thread's hand-back ----

enum class Order {
    CheckStartedDuringHandBack,
    CheckPageDoneDuringHandBack,
    CancelWhileTheCheckWaitsDuringHandBack,
    CancelWhileARenderHoldsTheCheck,
};

struct OrderCase {
    const char* name;
    Order order;
    std::string end; // the check's last event
};

void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << c.name;
}

class CheckBesideHandBack : public HandBackTest, public ::testing::WithParamInterface<OrderCase> {
protected:
    void play(Order order)
    {
        switch (order) {
        case Order::CheckStartedDuringHandBack:
            renderIntoHeldHandBack();
            engine().doAutocheck();
            holdHandBack = false;
            break;
        case Order::CheckPageDoneDuringHandBack:
            script().holdCheckPage = 1;
            engine().doAutocheck();
            ASSERT_TRUE(pumpUntil([] { return script().checkRuns.size() == 1; }));
            // The render holds the check's page 1; its hand-back lets it go on.
            renderIntoHeldHandBack();
            script().holdCheckPage = 0;
            ASSERT_TRUE(
                pumpUntil([this] { return countOf(log, "A:autoCheckProgress(3,1,5)") == 1; }));
            // Page 2 started while the render thread was still handing back.
            holdHandBack = false;
            break;
        case Order::CancelWhileTheCheckWaitsDuringHandBack:
            script().holdCheckPage = 1;
            renderIntoHeldHandBack();
            engine().doAutocheck();
            engine().cancelAutoCheck(false);
            holdHandBack = false;
            ASSERT_TRUE(pumpUntil([] { return !script().checkRuns.empty(); }, kCheckEnds))
                << "the cancelled check's page goes on";
            script().holdCheckPage = 0;
            break;
        case Order::CancelWhileARenderHoldsTheCheck:
            script().holdRenders = true;
            engine().setPage(2);
            ASSERT_TRUE(pumpUntil([] { return script().renderRuns.size() == 1; }));
            engine().doAutocheck();
            ASSERT_NE(checkThread(), nullptr);
            EXPECT_EQ(checkThread()->state(), fw::Thread::State::Suspended);
            engine().cancelAutoCheck(false);
            script().holdRenders = false;
            break;
        }
    }
};

TEST_P(CheckBesideHandBack, EveryOrderEndsTheCheck)
{
    ASSERT_NO_FATAL_FAILURE(play(GetParam().order));
    ASSERT_TRUE(pumpUntil([this] { return countOf(log, GetParam().end) == 1; }, kCheckEnds))
        << "the check never ended";
    ASSERT_TRUE(pumpUntilIdle()) << "no thread is left held";
    EXPECT_EQ(countOf(log, "A:newPixReady"), 1);
    EXPECT_EQ(engine().getNumDiffPixels(), renderCountFor(2));
    EXPECT_EQ(log.back(), GetParam().end) << "nothing of the check follows its end";
    EXPECT_EQ(cursors.back(), fw::CursorKind::Standard);
}

INSTANTIATE_TEST_SUITE_P(
    HandBack, CheckBesideHandBack,
    ::testing::Values(OrderCase{"CheckStartedDuringHandBack", Order::CheckStartedDuringHandBack,
                                "A:autoCheckComplete(0,5,0,12)"},
                      OrderCase{"CheckPageDoneDuringHandBack", Order::CheckPageDoneDuringHandBack,
                                "A:autoCheckComplete(0,5,0,12)"},
                      OrderCase{"CancelWhileTheCheckWaitsDuringHandBack",
                                Order::CancelWhileTheCheckWaitsDuringHandBack,
                                "A:autoCheckComplete(0)"},
                      OrderCase{"CancelWhileARenderHoldsTheCheck",
                                Order::CancelWhileARenderHoldsTheCheck, "A:autoCheckComplete(0)"}),
    [](const ::testing::TestParamInfo<OrderCase>& param) { return std::string(param.param.name); });

// ---- A request while the run it replaces is still on the stack ----

// A window's alert inside the render thread's run: the main thread's events run in its modal
// loop, and the thread cannot be killed before the loop has ended.
TEST_F(HandBackTest, ARequestDuringAModalLoopOfTheRunLeavesThatRunItsOwnRequest)
{
    const auto replacement = pdfWithPages(QStringLiteral("replacement.pdf"), 3);
    bool asked = false;
    script().insideRender = [&] {
        if (std::exchange(asked, true))
            return;
        runInModalLoop([&] {
            auto params = engine().getRasterParams();
            params.rasterFactor = 2;
            engine().setRasterParams(params);
            engine().setPDF1(replacement);
            engine().setPage(2);
        });
    };
    engine().setPage(3);
    ASSERT_TRUE(pumpUntilIdle());

    const auto& started = script().renderRuns;
    const auto& afterStep = script().renderRunsAfterStep;
    ASSERT_EQ(started.size(), 2u) << "the replaced run, then one run for the newest request";
    ASSERT_EQ(afterStep.size(), 2u);
    // The old run, back from its modal loop, still has its documents, page, settings and a
    // cancelled cancellation.
    EXPECT_EQ(afterStep[0].page1, 3);
    EXPECT_EQ(afterStep[0].params.rasterFactor, 1.0);
    EXPECT_EQ(afterStep[0].pdf1, started[0].pdf1);
    EXPECT_TRUE(afterStep[0].workCancelled);
    // The new run has the newest request and work of its own.
    EXPECT_EQ(started[1].page1, 2);
    EXPECT_EQ(started[1].params.rasterFactor, 2.0);
    EXPECT_NE(started[1].pdf1, started[0].pdf1);
    EXPECT_FALSE(afterStep[1].workCancelled);
    // Only the newest request's results are shown.
    EXPECT_EQ(countOf(log, "A:newPixReady"), 1);
    EXPECT_EQ(engine().getCurrentPage(), 2);
    EXPECT_EQ(engine().getNumDiffPixels(), renderCountFor(2));
}

} // namespace
