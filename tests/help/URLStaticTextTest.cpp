// The link label: its look, the pointer over it, and which clicks open its address.

#include "MouseClicks.h"
#include "about/clsURLStaticText.h"
#include "framework/seams/Seams.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Fixture with one label in a window. The seams for opening addresses and setting the pointer are
// replaced by lambdas that record into opened and cursors, so no browser starts. m_seams is
// declared last and is therefore destroyed first, before the lists its lambdas write to.
class URLStaticText : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_seams->openURL = [this](const QString& url) {
            opened << url;
            return true;
        };
        m_seams->setCursor = [this](fw::CursorKind kind) { cursors << kind; };
        window.resize(300, 100);
        link = new clsURLStaticText(&window);
        link->setText("Halvorn Systems, Inc.");
        link->setGeometry(10, 10, 220, 18);
        link->url = "https://www.example.com/quorvex/";
        // Called after url is set, as the tool tip is expected to show that address.
        fw::Control::openControlsOf(&window);
    }

    QWidget window;
    clsURLStaticText* link = nullptr;
    QStringList opened;
    QList<fw::CursorKind> cursors;

private:
    fw::SeamOverride m_seams;
};

} // namespace

TEST_F(URLStaticText, ItLooksLikeALinkWithItsAddressAsToolTip)
{
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xC2));
    EXPECT_EQ(link->toolTip(), "https://www.example.com/quorvex/");
}

TEST_F(URLStaticText, ThePointerIsAHandOverItAndNormalAgainWhenItLeavesOrTheLabelGoes)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(link, &enter);
    EXPECT_EQ(cursors, QList<fw::CursorKind>{fw::CursorKind::PointingHand});
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    EXPECT_EQ(cursors,
              (QList<fw::CursorKind>{fw::CursorKind::PointingHand, fw::CursorKind::Standard}));
    // Closed under the pointer: no leave event comes, the pointer is still put back.
    QCoreApplication::sendEvent(link, &enter);
    // Deleting the label also takes it out of its parent window, so the window will not delete it
    // a second time.
    delete link;
    link = nullptr;
    EXPECT_EQ(cursors.last(), fw::CursorKind::Standard);
    // Hand and standard from the first visit, then hand and standard from the second, which ended
    // in the deletion.
    EXPECT_EQ(cursors.size(), 4);
}

TEST_F(URLStaticText, AClickOpensTheAddressOnlyWhenReleasedInsideTheLabel)
{
    mouse::click(link, QPoint(50, 9));
    EXPECT_EQ(opened, QStringList{"https://www.example.com/quorvex/"});
    opened.clear();
    mouse::press(link, QPoint(50, 9));
    // The label is 18 high, so y = 60 lies below it while y = 9 is inside.
    mouse::release(link, QPoint(50, 60));
    EXPECT_TRUE(opened.isEmpty());
    // A release without its press (the press went elsewhere) opens nothing either.
    mouse::release(link, QPoint(50, 9));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(URLStaticText, WithoutAnAddressItDoesNothingAndHasNoToolTip)
{
    auto* empty = new clsURLStaticText(&window);
    empty->setGeometry(10, 40, 220, 18);
    // The fixture opened the window's controls before this label existed, so they are opened again
    // to include it.
    fw::Control::openControlsOf(&window);
    EXPECT_TRUE(empty->toolTip().isEmpty());
    mouse::click(empty, QPoint(5, 5));
    EXPECT_TRUE(opened.isEmpty());
}
