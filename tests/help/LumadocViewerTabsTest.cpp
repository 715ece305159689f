// The help window's tab buttons and list tools: the tabs' looks for each page shown, the
// tool buttons' bevels, the text-size buttons' limits and the grabber's cursor.

#include "ButtonPixels.h"
#include "HelpWindowFixture.h"
#include "core/ProjectPictures.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using buttonpixels::drawn;
using buttonpixels::shows;
namespace pics = ProjectPictures;

// Each test opens a help window, paints one of its buttons into an image and compares chosen
// pixels with the shades and pictures expected there. The expected colours come from the window's
// own palette and shade methods, so the checks follow the palette in force. A test first changes
// the window's state, such as the shown page or the chapter picture, and then draws or reads,
// because an image taken earlier would show the old state. The cursor test draws nothing and
// records the cursor requests instead.
class HelpTabButtons : public HelpWindowFixture {
public:
    void SetUp() override
    {
        HelpWindowFixture::SetUp();
        window = openWindow();
        // As the engine hands it over.
        window->IconCategory = pics::bookblue();
    }
    // Going through rgb() gives an opaque colour in plain RGB form. QColor's comparison also looks
    // at the colour's form, so a palette colour kept in another form could differ from an equal
    // pixel.
    QColor background() const { return QColor(window->palette().color(QPalette::Window).rgb()); }
    LumadocViewer* window = nullptr;
};

TEST_F(HelpTabButtons, TheShownPagesTabIsOpenBelowAndTheOthersAreClosedAndFilled)
{
    struct Tab {
        fw::Canvas* button;
        std::shared_ptr<fw::Picture> icon, mask;
        // True where column 0 carries a dark line. The contents tab shows its face colour there
        // instead.
        bool leftEdge;
    };
    const Tab tabs[] = {
        {window->BtnContents, window->IconCategory, pics::contentsmask(), false},
        {window->BtnIndex, pics::navindex(), pics::navindexmask(), true},
        {window->BtnSearch, pics::navsearch(), pics::navsearchmask(), true},
    };
    const QColor dark = window->darkShade();
    // Pages and tabs share the numbers 0 to 2, so the tab whose index equals the page is the
    // selected one.
    for (int page = 0; page < 3; ++page) {
        // However the page was set, the next paint shows it.
        window->HelpTabs->setValue(page);
        for (int t = 0; t < 3; ++t) {
            const Tab& tab = tabs[t];
            const QImage image = drawn(tab.button);
            const int w = image.width();
            const int h = image.height();
            const bool selected = t == page;
            const QColor face = selected ? background() : window->lightShade();
            SCOPED_TRACE(testing::Message() << "page " << page << ", tab " << t);
            // Pixel 4, 4 lies inside the border and before the icon's corner at 10, 8, so it holds
            // nothing but the face.
            EXPECT_EQ(image.pixelColor(4, 4), face);
            // The selected tab has no line in its bottom row, which lets it run into the page
            // below.
            EXPECT_EQ(image.pixelColor(4, h - 1), selected ? background() : dark);
            EXPECT_EQ(image.pixelColor(4, 0), dark);
            EXPECT_EQ(image.pixelColor(w - 1, 4), dark);
            EXPECT_EQ(image.pixelColor(0, 4), tab.leftEdge ? dark : face);
            EXPECT_TRUE(shows(image, tab.icon, tab.mask, {10, 8}));
        }
    }
}

TEST_F(HelpTabButtons, TheContentsTabShowsWhateverChapterPictureTheWindowHolds)
{
    auto square = fw::Picture::create(12, 12, 32);
    square->graphics().setForeColor(fw::Color::rgb(200, 0, 0));
    square->graphics().FillRect(0, 0, 12, 12);
    window->IconCategory = square;
    EXPECT_TRUE(shows(drawn(window->BtnContents), square, pics::contentsmask(), {10, 8}));
    // Without one the tab keeps its face.
    window->IconCategory = nullptr;
    // 14, 12 is four pixels into the icon's place at 10, 8, where the red square would show if it
    // were still drawn.
    EXPECT_EQ(drawn(window->BtnContents).pixelColor(14, 12), background());
}

TEST_F(HelpTabButtons, EachToolPairReadsAsOneBevelledBar)
{
    struct Tool {
        fw::Canvas* button;
        std::shared_ptr<fw::Picture> icon;
        bool leftHalf;
    };
    const Tool tools[] = {
        {window->BtnUp, pics::navlstup(), true},
        {window->BtnDown, pics::navlstdown(), false},
        {window->BtnSmaller, pics::navtssmall(), true},
        {window->BtnLarger, pics::navtslarge(), false},
        {window->BtnCollapse, pics::navlstcoll(), true},
        {window->BtnExpand, pics::navlstexp(), false},
    };
    const QColor white(255, 255, 255);
    const QColor darkBevel(window->palette().color(QPalette::Dark).rgb());
    for (const Tool& tool : tools) {
        const QImage image = drawn(tool.button);
        const int w = image.width();
        const int h = image.height();
        SCOPED_TRACE(tool.button->objectName().toStdString());
        EXPECT_EQ(image.pixelColor(w / 2, 0), darkBevel);
        EXPECT_EQ(image.pixelColor(w / 2, h - 1), window->darkShade());
        // The right half's dark column 0 is the dividing line between the two halves.
        EXPECT_EQ(image.pixelColor(0, h / 2), tool.leftHalf ? darkBevel : window->darkShade());
        // The white top highlight runs to the left half's last column and stops one short of
        // the right half's dark right edge.
        EXPECT_EQ(image.pixelColor(w - 2, 1), white);
        EXPECT_EQ(image.pixelColor(w - 1, 1), tool.leftHalf ? white : window->darkShade());
        EXPECT_EQ(image.pixelColor(1, h - 2), white);
        // The icon, inside the highlight.
        int differing = 0;
        // Icon pixel x, y is expected at 1 + x, 1 + y. Row 0 and column 0 of the icon are left
        // out, as they would fall on the white highlight in row 1 and column 1 of the button.
        for (int y = 1; y < 16; ++y) {
            for (int x = 1; x < 15; ++x) {
                const fw::Color want = tool.icon->pixel(x, y);
                if (image.pixelColor(1 + x, 1 + y) != QColor(want.red(), want.green(), want.blue()))
                    ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// One run of presses: from 11, five larger steps reach 16 and a sixth changes nothing, while two
// smaller steps reach 9 and a third changes nothing.
struct SizeCase {
    int start;
    bool larger;
    int clicks;
    int size;
};

TEST_F(HelpTabButtons, TheTextSizeButtonsStepTheListsWithinNineToSixteen)
{
    const SizeCase cases[] = {
        {11, true, 5, 16}, {11, true, 6, 16}, {16, true, 1, 16}, {11, false, 2, 9},
        {11, false, 3, 9}, {9, false, 1, 9},  {9, true, 1, 10},  {16, false, 1, 15},
    };
    for (const SizeCase& c : cases) {
        // The same window serves all the cases, so the size left by the previous one has to be
        // replaced first.
        window->SetFontSize(c.start);
        fw::Canvas* button = c.larger ? window->BtnLarger : window->BtnSmaller;
        // The press alone makes the step; no release is sent.
        for (int i = 0; i < c.clicks; ++i)
            EXPECT_FALSE(button->MouseDown(4, 4));
        SCOPED_TRACE(testing::Message()
                     << c.start << (c.larger ? " larger " : " smaller ") << c.clicks);
        for (QWidget* control :
             {static_cast<QWidget*>(window->HelpList), static_cast<QWidget*>(window->IndexList),
              static_cast<QWidget*>(window->SearchList), static_cast<QWidget*>(window->StatusLabel),
              static_cast<QWidget*>(window->IndexField),
              static_cast<QWidget*>(window->SearchField)})
            EXPECT_EQ(control->font().pixelSize(), c.size) << control->objectName().toStdString();
    }
    // The window's own setting is not touched.
    EXPECT_EQ(window->FontSize, 11);
}

TEST_F(HelpTabButtons, TheGrabberShowsTheLeftRightArrowWhileThePointerIsOverIt)
{
    std::vector<std::pair<QWidget*, fw::CursorKind>> cursors;
    fw::SeamOverride guard;
    guard->setWidgetCursor = [&](QWidget* widget, fw::CursorKind kind) {
        cursors.emplace_back(widget, kind);
    };
    // The signals are emitted directly, so the test does not depend on where the real pointer is.
    emit window->VertGrabber->MouseEnter();
    emit window->VertGrabber->MouseExit();
    const std::vector<std::pair<QWidget*, fw::CursorKind>> expected{
        {window->VertGrabber, fw::CursorKind::ResizeEastWest},
        {window->VertGrabber, fw::CursorKind::Standard}};
    // Comparing the whole list checks the order too and fails on an additional cursor request.
    EXPECT_EQ(cursors, expected);
}

} // namespace
