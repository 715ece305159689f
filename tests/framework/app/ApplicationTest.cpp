/*
 * Runs a real application through its event loop and checks the order of open and close events,
 * what quitting does to windows, where exceptions end up and which object handles a menu choice.
 * The fixture gathers the event names the framework reports into one list, while the test
 * application and window run callbacks from their open events and count what reaches them. Tests
 * that watch opening set up their callbacks and windows first and then enter the loop, because
 * start-up opening happens inside it. Teardown removes the windows before the application and the
 * observer last.
 */
#include "framework/app/Application.h"

#include "framework/app/Window.h"
#include "framework/base/UnhandledException.h"
#include "framework/menus/MenuDispatch.h"
#include "framework/menus/QuitMenuItem.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TestApp : public fw::Application {
public:
    std::function<void()> onOpen;
    QStringList exceptions;
    int closeCount = 0;
    bool handleExceptions = true;

protected:
    void Event_Open() override
    {
        if (onOpen)
            onOpen();
    }
    void Event_Close() override { ++closeCount; }
    // The text is recorded before the answer is given, so a declined exception is listed as well.
    // Answering false ends the loop with status 1; answering true lets it go on.
    bool Event_UnhandledException(std::exception_ptr error) override
    {
        exceptions.append(fw::describeException(error));
        return handleExceptions;
    }
};

class TestWindow : public fw::Window {
public:
    explicit TestWindow(const QString& name) : fw::Window(name) {}
    std::function<void()> onOpen;
    // When true, Event_CancelClose answers true: Close() then returns false and the window stays
    // open, while Quit() closes it all the same.
    bool refuseClose = false;
    int openCount = 0;

protected:
    void Event_Open() override
    {
        ++openCount;
        if (onOpen)
            onOpen();
    }
    bool Event_CancelClose() override { return refuseClose; }
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the application is made, so that nothing it reports from the start is missed.
        // The lambda holds this fixture's pointer and must not outlive it.
        fw::Application::setEventObserver([this](const QString& e) { events.append(e); });
        app = std::make_unique<TestApp>();
        app->registerAsApplication();
    }
    void TearDown() override
    {
        // deleteLater only marks a window for deletion, so none disappears while the loop is still
        // walking over them.
        for (auto* w : app->windows())
            w->deleteLater();
        // No event loop runs here, so the deferred deletions are delivered by hand, and the
        // windows go while the application still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        // Comes after the reset, so that an event reported while the application is destroyed
        // still finds a live list to go into.
        fw::Application::setEventObserver({});
    }
    // Runs the loop until the application quits, with a quit after `ms` as a safety net.
    int runThenQuit(int ms = 0)
    {
        // The timer can fire only once the loop below runs. Having the application as its context,
        // it is dropped if the application is destroyed first.
        QTimer::singleShot(ms, app.get(), [this] { app->Quit(); });
        return app->runEventLoop();
    }
    std::unique_ptr<TestApp> app;
    QStringList events;
};

} // namespace

TEST_F(ApplicationTest, WindowsMadeAtStartUpOpenAfterTheApplicationInCreationOrder)
{
    auto* first = new TestWindow("winFirst");
    new TestWindow("winSecond");
    app->onOpen = [&] { EXPECT_FALSE(first->isOpened()); };
    runThenQuit();
    // filter() keeps the entries containing the text in their recorded order, so the comparison
    // checks the sequence and not just that each one opened.
    const QStringList opens = events.filter(".Open");
    EXPECT_EQ(opens, (QStringList{"App.Open", "winFirst.Open", "winSecond.Open"}));
    EXPECT_EQ(app->closeCount, 1);
}

TEST_F(ApplicationTest, OpenIsDeliveredOnceEvenWhenShownBeforeTheLoopComesRound)
{
    // A QPointer becomes null when its window is deleted, so the check in the timer fails cleanly
    // if the window has gone by then.
    QPointer<TestWindow> later;
    app->onOpen = [&] {
        later = new TestWindow("winLater");
        later->Show(); // opens at once
        EXPECT_EQ(later->openCount, 1);
    };
    // The 50 ms give the loop time to deliver an open event still queued from the window's
    // creation, which would raise the count to 2.
    QTimer::singleShot(50, app.get(), [&] {
        ASSERT_TRUE(later);
        EXPECT_EQ(later->openCount, 1);
        app->Quit();
    });
    app->runEventLoop();
}

TEST_F(ApplicationTest, QuitClosesWindowsNewestFirstThenClosesTheApplicationOnce)
{
    new TestWindow("winA");
    auto* b = new TestWindow("winB");
    b->refuseClose = true; // refusing does not hold up quitting
    EXPECT_EQ(runThenQuit(), 0);
    const QStringList closes = events.filter(".Close");
    EXPECT_EQ(closes, (QStringList{"winB.Close", "winA.Close", "App.Close"}));
    // Quitting again after the loop has ended must not deliver the close event a second time.
    app->Quit();
    EXPECT_EQ(app->closeCount, 1);
}

TEST_F(ApplicationTest, ARefusingWindowStaysOpenOutsideQuit)
{
    auto* w = new TestWindow("winStubborn");
    w->Show();
    w->refuseClose = true;
    EXPECT_FALSE(w->Close());
    EXPECT_FALSE(w->isClosed());
    w->refuseClose = false;
    EXPECT_TRUE(w->Close());
    EXPECT_TRUE(w->isClosed());
}

TEST_F(ApplicationTest, ExceptionsFromEventHandlersReachTheApplication)
{
    auto* w = new TestWindow("winThrows");
    // The two exceptions are listed in opening order, application first. The window still opens
    // after the application's handler has thrown, because handleExceptions is true by default.
    w->onOpen = [] { throw fw::RuntimeException(QStringLiteral("open failed")); };
    app->onOpen = [] { throw std::runtime_error("app open failed"); };
    runThenQuit();
    EXPECT_EQ(app->exceptions, (QStringList{"app open failed", "open failed"}));
}

TEST_F(ApplicationTest, AnUnhandledExceptionTheApplicationDeclinesEndsTheLoopWithStatusOne)
{
    app->handleExceptions = false;
    app->onOpen = [] {
        // The zero timer makes the throw happen inside the running loop. runGuarded takes the
        // exception to the application, since Qt does not support exceptions passing through its
        // event loop.
        QTimer::singleShot(0, [] { fw::runGuarded([] { throw std::runtime_error("x"); }); });
    };
    // The safety-net quit comes much later; the declined exception ends the loop first.
    QTimer::singleShot(10000, app.get(), [this] { app->Quit(); });
    EXPECT_EQ(app->runEventLoop(), 1);
}

TEST_F(ApplicationTest, RuntimeExceptionNamesTheRaisingMethod)
{
    // A struct local to the test body has a longer qualified name than a global one; only its last
    // owner and the method may remain in the result.
    struct clsRaiser {
        static void raise() { throw fw::RuntimeException(QStringLiteral("boom")); }
    };
    try {
        clsRaiser::raise();
        FAIL();
    } catch (const fw::RuntimeException& e) {
        EXPECT_EQ(e.method(), "clsRaiser.raise");
        EXPECT_EQ(e.Stack(), QStringList{"clsRaiser.raise"});
    }
}

TEST_F(ApplicationTest, MenuChoicesGoToTheActiveWindowFirstThenTheApplication)
{
    QStringList handled;
    app->menuHandlers().bind("Shared", [&] {
        handled << "app:Shared";
        return true;
    });
    app->menuHandlers().bind("AppOnly", [&] {
        handled << "app:AppOnly";
        return true;
    });
    auto* w = new TestWindow("winActive");
    w->menuHandlers().bind("Shared", [&] {
        handled << "window:Shared";
        return true;
    });
    w->Show();
    QApplication::setActiveWindow(w);

    fw::MenuItem shared, appOnly;
    shared.setName("Shared");
    appOnly.setName("AppOnly");
    // Whether the window really becomes active depends on the platform, so the expected list
    // follows what Qt reports. With the window active, Shared stops there because its handler
    // returns true, and AppOnly, which the window does not bind, goes on to the application.
    const bool windowActive = QApplication::activeWindow() == w;
    EXPECT_TRUE(fw::MenuDispatch::choose(shared));
    EXPECT_TRUE(fw::MenuDispatch::choose(appOnly));
    if (windowActive)
        EXPECT_EQ(handled, (QStringList{"window:Shared", "app:AppOnly"}));
    else
        EXPECT_EQ(handled, (QStringList{"app:Shared", "app:AppOnly"}));
}

TEST_F(ApplicationTest, AnUnboundQuitItemQuitsThroughTheApplication)
{
    app->onOpen = [] {
        QTimer::singleShot(0, [] {
            fw::QuitMenuItem quit(QStringLiteral("Quit"));
            fw::MenuDispatch::choose(quit);
        });
    };
    // The late quit uses status 7, so that a loop ended by it cannot pass for the menu item's
    // quit, which gives 0.
    QTimer::singleShot(10000, app.get(), [this] { app->Quit(7); });
    EXPECT_EQ(app->runEventLoop(), 0);
    EXPECT_EQ(app->closeCount, 1);
}
