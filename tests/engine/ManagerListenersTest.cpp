// The listener list: walk orders, repeated subscriptions, and listeners that leave (or are
// destroyed) while a walk yields.

#include "ManagerTestSupport.h"

#include "framework/threads/Thread.h"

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

} // namespace

using ManagerListeners = ManagerTest;

TEST_F(ManagerListeners, NoListenersIsQuiet)
{
    engine().notifyListenersAutoCheckCancelled(true);
    engine().notifyListenersAutoCheckComplete();
    engine().notifyListenersAutoCheckProgress();
    engine().notifyListenersNewPix();
    engine().notifyListenersParamsChanged();
    engine().setUOM(3);
    engine().clear();
    SUCCEED();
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
    EXPECT_EQ(log, (std::vector<std::string>{
                       "A:paramsChanged", "B:paramsChanged", "A:uomChanged(4)",
                       "B:uomChanged(4)", "B:newPixReady", "A:newPixReady",
                       "B:autoCheckCancelled(false)", "A:autoCheckCancelled(false)",
                       "B:autoCheckComplete()", "A:autoCheckComplete()",
                       "B:autoCheckProgress(0,0,0)", "A:autoCheckProgress(0,0,0)"}));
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
    // Two windows close while the walk yields after D: the list shrinks by two at once.
    auto closer = std::make_shared<OneShotThread>([&] {
        engine().unsubscribe(&c);
        engine().unsubscribe(&b);
    });
    d.afterCall = [&](const std::string&) { closer->Run(); };
    engine().notifyListenersNewPix();
    ASSERT_TRUE(pumpUntil([&] { return closer->state() == fw::Thread::State::NotRunning; }));
    EXPECT_EQ(log, (std::vector<std::string>{"D:newPixReady", "A:newPixReady"}));
    d.afterCall = {};
    engine().unsubscribe(&a);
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
    EXPECT_EQ(log, (std::vector<std::string>{"A:paramsChanged", "A:paramsChanged",
                                             "B:paramsChanged"}));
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
    EXPECT_EQ(log, (std::vector<std::string>{"A:paramsChanged", "other thread",
                                             "B:paramsChanged"}));
    a.afterCall = {};
    engine().unsubscribe(&a);
    engine().unsubscribe(&b);
}
