// The one window of a kind behind a static accessor: made once and forgotten when deleted; a
// closed window, while it waits for its deferred deletion, handed out until it is destroyed or
// forgotten at once, as the singleton is told; the made call-back finding the window already
// kept; forget() letting go without deleting.

#include "framework/app/WindowSingleton.h"

#include "framework/app/Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>

namespace {

class OneWindow : public fw::Window {
public:
    OneWindow() : fw::Window(QStringLiteral("OneWindow")) {}
};

// Counts the windows it makes.
struct Maker {
    // The tests pass the maker with std::ref, so this count rises in their own object and not in a
    // copy.
    int made = 0;
    OneWindow* operator()()
    {
        ++made;
        return new OneWindow;
    }
};

void deleteClosedWindows()
{
    // Without a running event loop, deferred deletions wait until they are sent explicitly. The
    // null receiver means the events of all objects, and the type leaves other posted events
    // queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(WindowSingleton, MakesTheWindowOnceAndForgetsItWhenDeleted)
{
    fw::WindowSingleton<OneWindow> singleton;
    Maker make;
    EXPECT_EQ(singleton.existing(), nullptr);

    OneWindow* const first = singleton.instance(std::ref(make));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(singleton.instance(std::ref(make)), first);
    EXPECT_EQ(singleton.existing(), first);
    EXPECT_EQ(make.made, 1);

    delete first;
    EXPECT_EQ(singleton.existing(), nullptr);
    // The maker has to run again here: had the singleton kept the pointer, it would hand out a
    // deleted window.
    OneWindow* const second = singleton.instance(std::ref(make));
    EXPECT_EQ(make.made, 2);
    EXPECT_EQ(singleton.existing(), second);
    delete second;
}

namespace {

// Typed tests vary over types and not values, so each enum value is wrapped in a type of its own.
template <fw::ForgetWindow Forget>
using Policy = std::integral_constant<fw::ForgetWindow, Forget>;

// A closed window waits for its deferred deletion; what the singleton hands out meanwhile.
template <class P>
class WindowSingletonClosed : public testing::Test {
};

using Policies =
    testing::Types<Policy<fw::ForgetWindow::WhenDestroyed>, Policy<fw::ForgetWindow::WhenClosed>>;

// Puts the policy's name into the test names, where gtest would otherwise use a bare index.
struct PolicyName {
    template <class P>
    static std::string GetName(int)
    {
        return P::value == fw::ForgetWindow::WhenDestroyed ? "WhenDestroyed" : "WhenClosed";
    }
};

TYPED_TEST_SUITE(WindowSingletonClosed, Policies, PolicyName);

} // namespace

TYPED_TEST(WindowSingletonClosed, AClosedWindowIsHandedOutOnlyUntilDestroyedWhenSoTold)
{
    const bool closedWindowHandedOut = TypeParam::value == fw::ForgetWindow::WhenDestroyed;
    fw::WindowSingleton<OneWindow, TypeParam::value> singleton;
    Maker make;
    // The QPointer shows when the window is really destroyed, which a plain pointer could not
    // tell.
    QPointer<OneWindow> closed = singleton.instance(std::ref(make));
    ASSERT_TRUE(closed->Close());
    ASSERT_FALSE(closed.isNull()) << "deleted only later";

    if (closedWindowHandedOut) {
        EXPECT_EQ(singleton.existing(), closed.data());
        EXPECT_EQ(singleton.instance(std::ref(make)), closed.data());
        EXPECT_EQ(make.made, 1);
    } else {
        EXPECT_EQ(singleton.existing(), nullptr);
        // Two windows exist from here on: the closed one waiting for its deletion and the new one
        // the singleton keeps.
        OneWindow* const next = singleton.instance(std::ref(make));
        EXPECT_NE(next, closed.data());
        EXPECT_EQ(make.made, 2);
        EXPECT_EQ(singleton.existing(), next);
    }

    // Destroying the closed window must empty the singleton only if that window is the one it
    // still keeps.
    deleteClosedWindows();
    EXPECT_TRUE(closed.isNull());
    if (closedWindowHandedOut)
        EXPECT_EQ(singleton.existing(), nullptr);
    else
        EXPECT_NE(singleton.existing(), nullptr) << "the new window stays";
    // Under WhenDestroyed this is null, and deleting null does nothing; under WhenClosed it
    // removes the second window.
    delete singleton.existing();
}

TEST(WindowSingleton, MadeRunsWithTheWindowKeptSoACallBackInFindsIt)
{
    fw::WindowSingleton<OneWindow> singleton;
    Maker make;
    OneWindow* seenInMade = nullptr;
    // The call-back asks the same singleton again. If the window were kept only after the
    // call-back returned, the inner call would make a second one and the count would be 2.
    OneWindow* const window = singleton.instance(std::ref(make), [&](OneWindow& made) {
        EXPECT_EQ(singleton.existing(), &made);
        seenInMade = singleton.instance(std::ref(make));
    });
    EXPECT_EQ(seenInMade, window);
    EXPECT_EQ(make.made, 1);
    delete window;
}

TEST(WindowSingleton, ForgetLetsGoWithoutDeleting)
{
    fw::WindowSingleton<OneWindow> singleton;
    Maker make;
    QPointer<OneWindow> first = singleton.instance(std::ref(make));
    // After this the singleton no longer leads to the first window, so the test has to delete it
    // through its own pointer.
    singleton.forget();
    EXPECT_EQ(singleton.existing(), nullptr);
    EXPECT_FALSE(first.isNull());

    OneWindow* const second = singleton.instance(std::ref(make));
    EXPECT_NE(second, first.data());
    EXPECT_EQ(make.made, 2);
    // The old window goes while the new one is kept. A clean-up that emptied the singleton without
    // comparing windows would lose the new one here.
    delete first.data();
    EXPECT_EQ(singleton.existing(), second) << "the old window's end is not the new one's";
    delete second;
}
