// The about window in its two roles: what each shows, what keys, clicks and the timer do,
// what OK does to the controller window, the version text and the icon with its shadow.

#include "AboutTestSupport.h"
#include "MouseClicks.h"
#include "about/clsURLStaticText.h"
#include "about/winAbout.h"
#include "controller/winController.h"
#include "core/ProductAddresses.h"
#include "core/ProjectPictures.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ProgressWheel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace {

// Counts a window's hide and show events while it lives.
struct ShowHideCounter : QObject {
    // Qt drops an event filter when the filter object is destroyed, so the counter may go before
    // the window it watches.
    explicit ShowHideCounter(QWidget* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        hides += event->type() == QEvent::Hide ? 1 : 0;
        shows += event->type() == QEvent::Show ? 1 : 0;
        // False passes the event on; the window must behave as if nobody were counting.
        return false;
    }
    int hides = 0;
    int shows = 0;
};

// run() replaces the modal wait with a callback: the window shows itself, `whileShown` acts on it
// at the point where the program would block, and the wait then returns. The results stay in
// shownTitle and stillOpen for the test to read.
class AboutBox : public AboutTestBase {
protected:
    // Shows the window in one role; `whileShown` acts on it while it is modal. Whether it
    // was still open when `whileShown` had finished is recorded.
    void run(bool splash, const std::function<void(winAbout&)>& whileShown)
    {
        fw::SeamOverride modal;
        modal->runModal = [&](QWidget* window) {
            auto* about = qobject_cast<winAbout*>(window);
            // A failed ASSERT here returns from the callback only, so the test itself goes on with
            // the old shownTitle and stillOpen.
            ASSERT_NE(about, nullptr);
            shownTitle = about->Title();
            // `whileShown` may close the window and so lead to its deletion; the guarded pointer
            // turns null then and does not dangle.
            QPointer<winAbout> guard(about);
            whileShown(*about);
            stillOpen = !closedOrGone(guard.data());
        };
        winAbout* about = winAbout::instance();
        splash ? about->doStartup() : about->doAbout();
    }

    // Sends the key straight to the target, whatever has the focus. sendEvent returns after the
    // event was handled, so the effect can be checked on the next line.
    static void press(QWidget* target, int key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
    }

    static void click(QWidget* target, QPoint at = {5, 5}) { mouse::click(target, at); }

    QString shownTitle;
    bool stillOpen = false;
};

} // namespace

TEST_F(AboutBox, TheSplashShowsTheWheelIgnoresKeysAndClicksAndItsTimerClosesIt)
{
    run(true, [&](winAbout& w) {
        EXPECT_TRUE(w.mDoingStartup);
        EXPECT_FALSE(w.ProgressWheel1->isHidden());
        EXPECT_FALSE(w.StaticText2->isHidden());
        EXPECT_EQ(w.StaticText2->text(), "Initializing...");
        EXPECT_TRUE(w.PushButton1->isHidden());
        EXPECT_EQ(w.Timer1->mode(), fw::Timer::Mode::Single);
        EXPECT_EQ(w.Timer1->period(), 2500);
        // Escape, Return and A close the window in its other role, so these show that the splash
        // really ignores them.
        for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_A})
            press(&w, key);
        click(w.centralWidget());
        EXPECT_FALSE(w.isClosed());
        // Fired by hand to spare the test the 2.5 s wait; the next test lets the real timer run.
        w.Timer1->fire();
        EXPECT_TRUE(w.isClosed());
    });
    EXPECT_EQ(shownTitle, "Welcome to Quorvex");
    EXPECT_FALSE(stillOpen);
}

TEST_F(AboutBox, TheSplashClosesItselfOnItsOwnTimerInAModalWait)
{
    // The real modal wait: nothing but the timer ends it.
    fw::SeamOverride real;
    // Brings back the real modal wait that this test needs. The clock, the keyboard and the
    // message dialog are replaced after the reset, so that they stay under the test's control.
    fw::resetSeams();
    real->now = [this] { return now; };
    real->keyDown = [](fw::AsyncKey) { return false; };
    real->messageDialog = [](const fw::MessageDialogRequest&) { return 0; };
    // The window may already be deleted when doStartup() returns, so a plain pointer could not be
    // used for the last check.
    QPointer<winAbout> about = winAbout::instance();
    QElapsedTimer clock;
    clock.start();
    about->doStartup();
    // It waited for its 2.5 s timer, not for something else; a coarse timer may fire up to 5 %
    // early, so the bound only tells the timer from an immediate close.
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_TRUE(closedOrGone(about.data()));
}

TEST_F(AboutBox, TheAboutBoxShowsOKAndAnyKeyOrABackgroundClickClosesItAlone)
{
    const std::function<void(winAbout&)> ways[] = {
        [](winAbout& w) { press(&w, Qt::Key_Escape); },
        [](winAbout& w) { press(&w, Qt::Key_A); },
        [](winAbout& w) { press(&w, Qt::Key_Space); },
        [](winAbout& w) {
            click(w.centralWidget(), {390, 240});
        },
        [](winAbout& w) { click(w.StaticText1); },
    };
    winController* controller = winController::instance();
    // The controller has to be visible first: hiding a hidden window sends no event, and a count
    // of 0 would then prove nothing.
    controller->Show();
    for (const auto& way : ways) {
        // A new counter for each way, so that each starts from zero.
        ShowHideCounter counter(controller);
        run(false, [&](winAbout& w) {
            EXPECT_FALSE(w.mDoingStartup);
            EXPECT_TRUE(w.ProgressWheel1->isHidden());
            EXPECT_TRUE(w.StaticText2->isHidden());
            EXPECT_FALSE(w.PushButton1->isHidden());
            EXPECT_EQ(w.Timer1->mode(), fw::Timer::Mode::Off);
            way(w);
        });
        EXPECT_EQ(shownTitle, "About Quorvex");
        EXPECT_FALSE(stillOpen);
        // This is the difference from OK, which hides and shows the controller when no viewer is
        // open.
        EXPECT_EQ(counter.hides, 0);
    }
}

TEST_F(AboutBox, OKBringsTheControllerBackInFrontOnlyWhenNoViewerIsOpen)
{
    winController* controller = winController::instance();
    controller->Show();
    // False has to come first: the viewer made in the second pass stays open, and the first pass
    // needs a count of 0.
    for (bool viewerOpen : {false, true}) {
        if (viewerOpen)
            app->makeNewViewerWindow();
        ASSERT_EQ(app->getViewWindowCount(), viewerOpen ? 1 : 0);
        ShowHideCounter counter(controller);
        // Return stands for the OK button here, while the other keys just close the window.
        run(false, [&](winAbout& w) { press(&w, Qt::Key_Return); });
        EXPECT_FALSE(stillOpen);
        // Without a viewer the controller is hidden once and shown once, which brings it to the
        // front. With a viewer open it is left alone, so both counts stay 0.
        EXPECT_EQ(counter.hides, viewerOpen ? 0 : 1) << viewerOpen;
        EXPECT_EQ(counter.shows, viewerOpen ? 0 : 1) << viewerOpen;
        EXPECT_TRUE(controller->isVisible());
    }
}

TEST_F(AboutBox, EveryUseGetsAFreshWindowInItsRole)
{
    // Closed windows are deleted only later, so three live windows have three addresses.
    QList<QPointer<winAbout>> seen;
    // It does not close the window, so the test also covers a modal wait that ends with the window
    // still open.
    const auto record = [&](winAbout& w) { seen.append(&w); };
    run(true, record);
    run(false, record);
    run(false, record);
    ASSERT_EQ(seen.size(), 3);
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    // No event loop runs here to carry out the deferred deletions, so they are sent by hand. The
    // addresses are compared before this, since a freed one could be used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& window : seen)
        EXPECT_TRUE(window.isNull());
    EXPECT_EQ(shownTitle, "About Quorvex");
}

TEST_F(AboutBox, TheVersionLabelShowsNameAndVersionAndNoPlaceholder)
{
    run(false, [&](winAbout& w) {
        const QString text = w.StaticText1->text();
        EXPECT_EQ(text, "Quorvex\nVersion " + App::ShortVersion() + "\n\n\n");
        // Without this check an empty version would pass the comparison above, as both sides use
        // the same call.
        EXPECT_FALSE(App::ShortVersion().isEmpty());
        EXPECT_EQ(w.StaticText4->text(), "Halvorn Systems, Inc.");
        EXPECT_EQ(w.StaticText4->url, ProductAddresses::webSite());
        w.Close();
    });
}

TEST_F(AboutBox, WithoutItsPicturesTheWindowOpensWithoutAnIcon)
{
    // The test's Resources folder is empty.
    run(false, [&](winAbout& w) {
        EXPECT_EQ(w.Canvas1->Backdrop(), nullptr);
        w.Close();
    });
    // Only the shadow missing: the icon shows unmasked.
    QImage red(128, 128, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The format is named because Qt would otherwise choose it by the suffix, and it has no writer
    // for .pct.
    ASSERT_TRUE(red.save(resources->NativePath() + "/Icon_3.pct", "PNG"));
    run(false, [&](winAbout& w) {
        ASSERT_NE(w.Canvas1->Backdrop(), nullptr);
        // The same point has opacity 0 in the next test, where the shadow is white there.
        EXPECT_EQ(w.Canvas1->Backdrop()->opacityAt(100, 10), 255);
        w.Close();
    });
}

TEST_F(AboutBox, TheShadowDecidesWhichPartsOfTheIconShow)
{
    QImage red(128, 128, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage shadow(128, 128, QImage::Format_RGB32);
    shadow.fill(Qt::white);
    // The left half, x below 64, turns black and the rest stays white. Black keeps the icon and
    // white hides it, so x = 10 gives opacity 255 and x = 100 gives 0.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 64; ++x)
            shadow.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(red.save(resources->NativePath() + "/Icon_3.pct", "PNG"));
    ASSERT_TRUE(shadow.save(resources->NativePath() + "/Icon_3_Shadow.pct", "PNG"));
    // The window uses the very picture that ProjectPictures hands out, so a second showing must
    // not find it spoiled by the first.
    for (int time = 0; time < 2; ++time) {
        run(false, [&](winAbout& w) {
            const auto icon = w.Canvas1->Backdrop();
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon, ProjectPictures::Icon_3());
            EXPECT_EQ(icon->opacityAt(10, 10), 255);
            EXPECT_EQ(icon->opacityAt(100, 10), 0);
            const QImage shown = w.Canvas1->grab().toImage();
            EXPECT_EQ(QColor(shown.pixel(10, 10)), QColor(Qt::red));
            // What shows through is the window's own background, whose colour is not fixed here,
            // so the test asks only that it is not red.
            EXPECT_NE(QColor(shown.pixel(100, 10)), QColor(Qt::red));
            w.Close();
        });
    }
}
