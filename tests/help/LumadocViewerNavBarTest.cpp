// The help window's navigation bar: which picture each button shows as the history changes,
// the hover frame, the bar's own look, printing, and a bar without its pictures.

#include "ButtonPixels.h"
#include "HelpHistoryFixture.h"
#include "core/ProjectPictures.h"

#include <QPrinter>
#include <QSet>
#include <QTemporaryDir>
#include <optional>

namespace {

using buttonpixels::drawn;
using buttonpixels::shows;
namespace pics = ProjectPictures;

// Draws the buttons and the bar into images and compares their pixels, so the checks rest on what
// is painted and not on the window's own flags. The window comes from the fixture; the tests move
// it through its history by opening a page, following a link and pressing buttons, then draw
// again. Buttons with two looks are compared with both pictures, which also catches a wrong or
// doubled one. Where pixels cannot tell, hooks set through a SeamOverride record repaint requests
// and print dialogs.
class HelpNavBar : public HelpHistoryFixture {
public:
    // As drawn: eight bits a component.
    QColor darkBevel() const { return QColor(window->palette().color(QPalette::Dark).rgb()); }

    // True when the button shows its available ("cr") picture and not the plain one, false
    // the other way round, nothing when it shows neither or both.
    static std::optional<bool> showsAvailable(fw::Canvas* button,
                                              const std::shared_ptr<fw::Picture>& plain,
                                              const std::shared_ptr<fw::Picture>& available,
                                              const std::shared_ptr<fw::Picture>& mask, QPoint at)
    {
        // Drawn once, so both comparisons judge the same image.
        const QImage image = drawn(button);
        const bool isPlain = shows(image, plain, mask, at);
        const bool isAvailable = shows(image, available, mask, at);
        // Equal answers mean neither picture or both matched. The empty result equals neither true
        // nor false, so a caller's EXPECT_EQ with a bool fails in both cases.
        if (isPlain == isAvailable)
            return std::nullopt;
        return isAvailable;
    }

    // The point passed along differs by button: {2, 4} here, {4, 4} for Next and {3, 4} for
    // History. If the window draws a picture elsewhere, these have to follow, or the look comes
    // back empty.
    std::optional<bool> backLook() const
    {
        return showsAvailable(window->BtnBack, pics::navback(), pics::navbackcr(),
                              pics::navbackmask(), {2, 4});
    }
    std::optional<bool> nextLook() const
    {
        return showsAvailable(window->BtnNext, pics::navnext(), pics::navnextcr(),
                              pics::navnextmask(), {4, 4});
    }
    std::optional<bool> historyLook() const
    {
        return showsAvailable(window->BtnHistory, pics::navhistory(), pics::navhistorycr(),
                              pics::navhistorymask(), {3, 4});
    }
};

// The values run from 0 in the order of the table's rows, so the step number in a failure message
// is also the row's index.
enum class NavStep { OpenA, LinkB, Back, Next };

struct LookCase {
    NavStep step;
    bool back, next, history; // the available look shown
    QSet<QString> repainted;  // buttons asked to draw again by the step
};

TEST_F(HelpNavBar, BackNextAndHistoryShowWhetherTheyCanBeUsed)
{
    // The rows build on each other and cannot be reordered: after the link to B there is a page
    // behind, Back returns to the first page and leaves one ahead, and Next goes to B again,
    // giving the same looks as the second row.
    const LookCase cases[] = {
        {NavStep::OpenA, false, false, false, {}},
        {NavStep::LinkB, true, false, true, {"BtnBack", "BtnHistory"}},
        {NavStep::Back, false, true, true, {"BtnBack", "BtnNext", "BtnHistory"}},
        {NavStep::Next, true, false, true, {"BtnBack", "BtnNext", "BtnHistory"}},
    };
    // Declared before the guard because the hook holds a reference to it; the set is then
    // destroyed after the guard.
    QSet<QString> repainted;
    fw::SeamOverride guard;
    guard->invalidate = [&](QWidget* widget, const QRect&) {
        if (widget->objectName().startsWith(QStringLiteral("Btn")))
            repainted.insert(widget->objectName());
    };
    for (const LookCase& c : cases) {
        // Emptied before the step, so repaints asked for by an earlier row cannot satisfy this
        // one.
        repainted.clear();
        switch (c.step) {
        case NavStep::OpenA:
            openPage(QStringLiteral("Help/Introduction.html"));
            break;
        case NavStep::LinkB:
            clickLink(QStringLiteral("Link to B"));
            break;
        case NavStep::Back:
            act([&] { press(window->BtnBack); });
            break;
        case NavStep::Next:
            act([&] { press(window->BtnNext); });
            break;
        }
        const int n = static_cast<int>(c.step);
        EXPECT_EQ(backLook(), c.back) << "step " << n;
        EXPECT_EQ(nextLook(), c.next) << "step " << n;
        EXPECT_EQ(historyLook(), c.history) << "step " << n;
        // Home and Print have one look.
        EXPECT_TRUE(shows(drawn(window->BtnHome), pics::navhome(), pics::navhomemask(), {4, 4}));
        EXPECT_TRUE(shows(drawn(window->BtnPrint), pics::navprint(), pics::navprintmask(), {4, 4}));
        // This is a subset test: further buttons may be repainted without failing. The empty set
        // of the first row is contained in any set, so that row demands no repaint.
        EXPECT_TRUE(repainted.contains(c.repainted)) << "step " << n;
    }
}

TEST_F(HelpNavBar, AButtonThatCanBeUsedIsFramedWhileThePointerIsOverIt)
{
    openPage(QStringLiteral("Help/Introduction.html"));
    // Reads the four corner pixels, the last column and row being width() - 1 and height() - 1.
    // Compared with a list of four equal colours, a single differing corner is enough to fail.
    const auto corners = [](fw::Canvas* button) {
        const QImage image = drawn(button);
        return QList<QColor>{image.pixelColor(0, 0), image.pixelColor(button->width() - 1, 0),
                             image.pixelColor(0, button->height() - 1),
                             image.pixelColor(button->width() - 1, button->height() - 1)};
    };
    const QList<QColor> light(4, window->lightShade());
    const QList<QColor> plain(4, darkBevel());

    // The signals are emitted directly, so the result does not depend on where the real pointer
    // is.
    emit window->BtnHome->MouseEnter();
    EXPECT_EQ(corners(window->BtnHome), light);
    emit window->BtnHome->MouseExit();
    EXPECT_EQ(corners(window->BtnHome), plain);

    // Back cannot be used yet: no frame.
    emit window->BtnBack->MouseEnter();
    EXPECT_EQ(corners(window->BtnBack), plain);
    emit window->BtnBack->MouseExit();

    // Once it can, it is framed until a step of the history draws it anew.
    clickLink(QStringLiteral("Link to B"));
    emit window->BtnBack->MouseEnter();
    EXPECT_EQ(corners(window->BtnBack), light);
    // No MouseExit is emitted before the check, so the frame has to vanish through the press
    // itself, which leads back to the first page, where Back is no longer available.
    act([&] { press(window->BtnBack); });
    EXPECT_EQ(corners(window->BtnBack), plain);
}

TEST_F(HelpNavBar, TheBarIsEdgedOnTheLeftAndAtTheBottomOnly)
{
    const QImage bar = drawn(window->TopNavBar);
    const int w = window->TopNavBar->width();
    const int h = window->TopNavBar->height();
    // The left edge is sampled at its top and middle, the bottom edge at its far right end.
    EXPECT_EQ(bar.pixelColor(0, 0), window->darkShade());
    EXPECT_EQ(bar.pixelColor(0, h / 2), window->darkShade());
    EXPECT_EQ(bar.pixelColor(w - 1, h - 1), window->darkShade());
    // The middle of the top row and of the right column avoid the corners, which belong to the
    // left and bottom edges as well.
    EXPECT_EQ(bar.pixelColor(w / 2, 0), darkBevel());
    EXPECT_EQ(bar.pixelColor(w - 1, h / 2), darkBevel());
    // The fixed point needs a spacer at least 101 pixels wide and 3 high; outside the image
    // pixelColor gives an invalid colour, which would not match.
    EXPECT_EQ(drawn(window->TopNavSpacer).pixelColor(100, 2), darkBevel());
}

TEST_F(HelpNavBar, PrintPrintsTheWindowsPageOnlyWhileItsButtonIsShown)
{
    openPage(QStringLiteral("Help/Introduction.html"));
    int dialogs = 0;
    fw::SeamOverride guard;
    // Stands in for the print dialog and counts the calls, so the count tells whether a press got
    // as far as asking.
    guard->printDialog = [&](QPrinter&, QWidget*) {
        ++dialogs;
        return false;
    };
    press(window->BtnPrint);
    EXPECT_EQ(dialogs, 1);
    // The count has to stay at 1 after the second press; a 2 would mean that the hidden button
    // still prints.
    window->ShowPrintButton = false;
    press(window->BtnPrint);
    EXPECT_EQ(dialogs, 1);
    // Nor does it draw its picture.
    EXPECT_FALSE(shows(drawn(window->BtnPrint), pics::navprint(), pics::navprintmask(), {4, 4}));
}

TEST_F(HelpNavBar, MissingPicturesLeaveTheButtonsPlain)
{
    QTemporaryDir empty;
    fw::setResourcesFolder(fw::FolderItem::FromPath(empty.path()));
    // Stops the test if a picture can still be found, since the pixel checks below would then say
    // nothing about missing ones.
    ASSERT_EQ(pics::navback(), nullptr);
    openPage(QStringLiteral("Help/Introduction.html"));
    // Following the link makes Back and History available while Next is not, so the loop covers
    // buttons in both states.
    clickLink(QStringLiteral("Link to B"));
    for (fw::Canvas* button : {window->BtnBack, window->BtnNext, window->BtnHistory,
                               window->BtnHome, window->BtnPrint}) {
        const QImage image = drawn(button);
        // Counts every pixel that differs from the bevel colour, corners included, instead of
        // stopping at the first; a failure then reports how much was drawn.
        int others = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                others += image.pixelColor(x, y) != darkBevel() ? 1 : 0;
        }
        EXPECT_EQ(others, 0) << button->objectName().toStdString();
    }
}

} // namespace
