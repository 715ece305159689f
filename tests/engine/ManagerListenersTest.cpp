// The listener list: walk orders, repeated subscriptions, and listeners that leave (or are
// destroyed) while a walk yields.

#include "ManagerTestSupport.h"
#include "framework/threads/Thread.h"
#include "framework/threads/Yield.h"

#include <map>
#include <utility>

using namespace enginetest;

namespace {

// A cooperative thread that does one thing on its first turn.
class OneShotThread : public fw::Thread {
public:
    explicit OneShotThread(std::function<void()> body) : m_body(std::move(body)) {}
    ~OneShotThread() override { Kill(); }

protected:
    void Event_Run() override { m_body(); }

private:
    std::function<void()> m_body;
};

// A cooperative thread that counts its turns until it is told to stop, running an action
// at each.
class TurnCounter : public fw::Thread {
public:
    ~TurnCounter() override { Kill(); }

    // Runs the thread and waits for its first turn.
    bool start()
    {
        Run();
        return pumpUntil([this] { return turns > 0; });
    }
    bool finish()
    {
        stop = true;
        return pumpUntil([this] { return state() == fw::Thread::State::NotRunning; });
    }

    int turns = 0;
    bool stop = false;
    std::function<void(int turn)> onTurn;

protected:
    void Event_Run() override
    {
        while (!stop) {
            ++turns;
            if (onTurn)
                onTurn(turns);
            fw::yieldToOtherThreads();
        }
    }
};

} // namespace

using ManagerListeners = ManagerTest;

TEST_F(ManagerListeners, NoListenersIsQuiet)
{
    // A listener that has come and gone: nothing of it may stay behind to be called.
    RecordingListener gone("G", log);
    engine().subscribe(&gone);
    engine().unsubscribe(&gone);
    auto counter = std::make_shared<TurnCounter>();
    ASSERT_TRUE(counter->start());
    const int turnsBefore = counter->turns;

    engine().notifyListenersAutoCheckCancelled(true);
    engine().notifyListenersAutoCheckComplete();
    engine().notifyListenersAutoCheckProgress();
    engine().notifyListenersNewPix();
    engine().notifyListenersParamsChanged();
    engine().setUOM(3);
    engine().clear();
    EXPECT_TRUE(log.empty());
    // A walk over nobody has no listener to yield after.
    EXPECT_EQ(counter->turns, turnsBefore);
    EXPECT_EQ(engine().getUOM(), 3);
    EXPECT_FALSE(engine().getPDFsValid());
    ASSERT_TRUE(counter->finish());
}

TEST_F(ManagerListeners, WalkOrders)
{
    RecordingListener a("A", log), b("B", log);
    engine().subscribe(&a);
    engine().subscribe(&b);
    engine().notifyListenersParamsChanged();
    engine().setUOM(4);
    engine().notifyListenersNewPix();
    engine().cancelAutoCheck(false);
    engine().notifyListenersAutoCheckComplete();
    engine().notifyListenersAutoCheckProgress();
    EXPECT_EQ(log, (std::vector<std::string>{"A:paramsChanged", "B:paramsChanged",
                                             "A:uomChanged(4)", "B:uomChanged(4)", "B:newPixReady",
                                             "A:newPixReady", "B:autoCheckCancelled(false)",
                                             "A:autoCheckCancelled(false)", "B:autoCheckComplete()",
                                             "A:autoCheckComplete()", "B:autoCheckProgress(0,0,0)",
                                             "A:autoCheckProgress(0,0,0)"}));
    engine().unsubscribe(&a);
    engine().unsubscribe(&b);
}

TEST_F(ManagerListeners, TwiceSubscribedListenerHearsTwiceUntilOneUnsubscribe)
{
    RecordingListener a("A", log), b("B", log);
    engine().subscribe(&a);
    engine().subscribe(&b);
    engine().subscribe(&a);
    engine().notifyListenersNewPix();
    EXPECT_EQ(log, (std::vector<std::string>{"A:newPixReady", "B:newPixReady", "A:newPixReady"}));

    // The first entry goes: A now stands after B.
    log.clear();
    engine().unsubscribe(&a);
    engine().notifyListenersParamsChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"B:paramsChanged", "A:paramsChanged"}));

    // Not subscribed: nothing changes.
    log.clear();
    RecordingListener stranger("S", log);
    engine().unsubscribe(&stranger);
    engine().notifyListenersParamsChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"B:paramsChanged", "A:paramsChanged"}));
    engine().unsubscribe(&a);
    engine().unsubscribe(&b);
    log.clear();
    engine().notifyListenersParamsChanged();
    EXPECT_TRUE(log.empty());
}

TEST_F(ManagerListeners, AListenerLeavingDuringAWalkIsNotCalledAndNoneIsCalledTwice)
{
    RecordingListener a("A", log), b("B", log), c("C", log);
    engine().subscribe(&a);
    engine().subscribe(&b);
    engine().subscribe(&c);
    c.afterCall = [&](const std::string&) { engine().unsubscribe(&b); };
    engine().notifyListenersNewPix();
    EXPECT_EQ(log, (std::vector<std::string>{"C:newPixReady", "A:newPixReady"}));

    // Up walks as well.
    log.clear();
    c.afterCall = {};
    engine().subscribe(&b);
    a.afterCall = [&](const std::string&) { engine().unsubscribe(&c); };
    engine().notifyListenersParamsChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"A:paramsChanged", "B:paramsChanged"}));
    a.afterCall = {};
    engine().unsubscribe(&a);
    engine().unsubscribe(&b);
}

TEST_F(ManagerListeners, AListenerDestroyedWithoutUnsubscribingIsSkipped)
{
    RecordingListener a("A", log);
    auto b = std::make_unique<RecordingListener>("B", log);
    RecordingListener c("C", log);
    engine().subscribe(&a);
    engine().subscribe(b.get());
    engine().subscribe(&c);
    // Destroyed in the middle of a walk, and gone for every later one.
    c.afterCall = [&](const std::string&) { b.reset(); };
    engine().notifyListenersNewPix();
    c.afterCall = {};
    engine().notifyListenersParamsChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"C:newPixReady", "A:newPixReady", "A:paramsChanged",
                                             "C:paramsChanged"}));

    // A new listener at the dead one's address is a listener of its own.
    log.clear();
    RecordingListener d("D", log);
    engine().subscribe(&d);
    engine().unsubscribe(&d);
    engine().notifyListenersParamsChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"A:paramsChanged", "C:paramsChanged"}));
    engine().unsubscribe(&a);
    engine().unsubscribe(&c);
}

TEST_F(ManagerListeners, TwoLeavingInOneYield)
{
    RecordingListener a("A", log), b("B", log), c("C", log), d("D", log);
    engine().subscribe(&a);
    engine().subscribe(&b);
    engine().subscribe(&c);
    engine().subscribe(&d);
    // Two windows close while the walk yields after D: the list shrinks by two at once (each
    // stands first when it leaves, so leaving needs no yield of its own).
    auto closer = std::make_shared<OneShotThread>([&] {
        engine().unsubscribe(&a);
        engine().unsubscribe(&b);
    });
    d.afterCall = [&](const std::string&) { closer->Run(); };
    engine().notifyListenersNewPix();
    ASSERT_TRUE(pumpUntil([&] { return closer->state() == fw::Thread::State::NotRunning; }));
    EXPECT_EQ(log, (std::vector<std::string>{"D:newPixReady", "C:newPixReady"}));
    d.afterCall = {};
    engine().unsubscribe(&c);
    engine().unsubscribe(&d);
}

TEST_F(ManagerListeners, AListenerSubscribedDuringAWalkWaitsForTheNext)
{
    RecordingListener a("A", log), b("B", log);
    engine().subscribe(&a);
    bool subscribed = false;
    a.afterCall = [&](const std::string&) {
        if (!std::exchange(subscribed, true))
            engine().subscribe(&b);
    };
    engine().notifyListenersParamsChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"A:paramsChanged"}));
    engine().notifyListenersParamsChanged();
    EXPECT_EQ(log,
              (std::vector<std::string>{"A:paramsChanged", "A:paramsChanged", "B:paramsChanged"}));
    a.afterCall = {};
    engine().unsubscribe(&a);
    engine().unsubscribe(&b);
}

TEST_F(ManagerListeners, EveryListenerCallYieldsToTheOtherThreads)
{
    RecordingListener a("A", log), b("B", log);
    engine().subscribe(&a);
    engine().subscribe(&b);
    // A thread started from the first listener gets its turn before the second is called.
    auto other = std::make_shared<OneShotThread>([&] { log.push_back("other thread"); });
    a.afterCall = [&](const std::string&) { other->Run(); };
    engine().notifyListenersParamsChanged();
    EXPECT_EQ(log,
              (std::vector<std::string>{"A:paramsChanged", "other thread", "B:paramsChanged"}));
    a.afterCall = {};
    engine().unsubscribe(&a);
    engine().unsubscribe(&b);
}

// Leaving walks the list from the first entry and lets the other threads run after each
// entry that is not the one leaving; it stops at the first that is.
TEST_F(ManagerListeners, UnsubscribeYieldsAfterEachEntryBeforeTheFirstOfTheListener)
{
    const struct {
        const char* leaving;
        int yields;
        std::vector<std::string> left;
    } cases[] = {
        {"A", 0, {"B", "C", "B"}},
        {"B", 1, {"A", "C", "B"}}, // only its first entry goes
        {"C", 2, {"A", "B", "B"}},
        {"S", 3, {"A", "B", "C", "B"}}, // not subscribed: between entries, not after the last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leaving);
        freshEngine();
        std::vector<std::string> heard;
        std::map<std::string, std::unique_ptr<RecordingListener>> listeners;
        for (const char* name : {"A", "B", "C", "S"})
            listeners[name] = std::make_unique<RecordingListener>(name, heard);
        for (const char* name : {"A", "B", "C", "B"})
            engine().subscribe(listeners[name].get());
        auto counter = std::make_shared<TurnCounter>();
        ASSERT_TRUE(counter->start());
        const int turnsBefore = counter->turns;

        engine().unsubscribe(listeners[c.leaving].get());
        EXPECT_EQ(counter->turns - turnsBefore, c.yields);
        ASSERT_TRUE(counter->finish());

        engine().notifyListenersParamsChanged();
        std::vector<std::string> left;
        for (const auto& line : heard)
            left.push_back(line.substr(0, line.find(':')));
        EXPECT_EQ(left, c.left);
        for (const auto& [name, listener] : listeners)
            engine().unsubscribe(listener.get());
    }
}

// While a leaving listener's walk yields, the list may change under it: what goes is still
// its own first entry, wherever that entry has moved.
TEST_F(ManagerListeners, UnsubscribeRemovesTheFirstEntryEvenWhenTheListChangesMeanwhile)
{
    RecordingListener a("A", log), b("B", log), c("C", log), d("D", log);
    engine().subscribe(&a);
    engine().subscribe(&b);
    engine().subscribe(&c);
    engine().subscribe(&d);
    engine().subscribe(&c);
    // On the other thread's first turn during the walk (after A), A and B leave and D
    // subscribes again: C's first entry moves from third place to first.
    auto other = std::make_shared<TurnCounter>();
    ASSERT_TRUE(other->start());
    bool changed = false;
    other->onTurn = [&](int) {
        if (std::exchange(changed, true))
            return;
        engine().unsubscribe(&a);
        engine().unsubscribe(&b);
        engine().subscribe(&d);
    };
    engine().unsubscribe(&c);
    EXPECT_TRUE(changed);
    ASSERT_TRUE(other->finish());
    engine().notifyListenersParamsChanged();
    EXPECT_EQ(log,
              (std::vector<std::string>{"D:paramsChanged", "C:paramsChanged", "D:paramsChanged"}));
    engine().unsubscribe(&c);
    engine().unsubscribe(&d);
    engine().unsubscribe(&d);
}
