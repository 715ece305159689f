// LumadocViewer: the tab buttons over the lists, the list tools under them, and the
// grabber's cursor. A tab button has two looks: selected (the window's background, open at
// the bottom towards its list) and unselected (a light fill closed by a bottom edge). The
// tool buttons have one look, in pairs that read as one bevelled bar divided by the right
// half's dark left edge; only the text-size pair acts here, the others belong to the lists.

#include "help/LumadocViewer.h"

#include "core/ProjectPictures.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/PagePanel.h"
#include "framework/seams/Seams.h"
#include "help/LDButtonLook.h"

#include <QLabel>
#include <QPainter>

namespace {

using ProjectPictures::PicturePtr;
using PictureGetter = PicturePtr (*)();

// Where a tab's icon sits, and the size of a tool button's icon picture and its place.
constexpr QPoint kTabIconAt{10, 8};
constexpr int kToolIconWidth = 15;
constexpr int kToolIconHeight = 16;
constexpr QPoint kToolIconAt{1, 1};
// How much darker than the light bevel colour a tool button is filled.
constexpr int kToolFillStep = 20;

// A tab's icon is drawn at its own size into a new picture with the tab's mask.
struct TabLook {
    fw::Canvas* LumadocViewer::*button;
    int page;
    bool leftEdge;
    PictureGetter icon; // nullptr: the window's chapter picture, IconCategory
    const char* iconName;
    PictureGetter mask;
    const char* maskName;
};

const TabLook kTabs[] = {
    {&LumadocViewer::BtnContents, 0, false, nullptr, "IconCategory", &ProjectPictures::contentsmask,
     "contentsmask"},
    {&LumadocViewer::BtnIndex, 1, true, &ProjectPictures::navindex, "navindex",
     &ProjectPictures::navindexmask, "navindexmask"},
    {&LumadocViewer::BtnSearch, 2, true, &ProjectPictures::navsearch, "navsearch",
     &ProjectPictures::navsearchmask, "navsearchmask"},
};

struct ToolLook {
    fw::Canvas* LumadocViewer::*button;
    bool leftHalf;
    PictureGetter icon;
    const char* iconName;
};

const ToolLook kTools[] = {
    {&LumadocViewer::BtnUp, true, &ProjectPictures::navlstup, "navlstup"},
    {&LumadocViewer::BtnDown, false, &ProjectPictures::navlstdown, "navlstdown"},
    {&LumadocViewer::BtnSmaller, true, &ProjectPictures::navtssmall, "navtssmall"},
    {&LumadocViewer::BtnLarger, false, &ProjectPictures::navtslarge, "navtslarge"},
    {&LumadocViewer::BtnCollapse, true, &ProjectPictures::navlstcoll, "navlstcoll"},
    {&LumadocViewer::BtnExpand, false, &ProjectPictures::navlstexp, "navlstexp"},
};

} // namespace

void LumadocViewer::bindTabButtons()
{
    for (const TabLook& tab : kTabs) {
        fw::Canvas* button = this->*tab.button;
        const int page = tab.page;
        button->Paint = [this, button, page](QPainter& g) { paintTab(g, *button, page); };
    }
    for (const ToolLook& tool : kTools) {
        fw::Canvas* button = this->*tool.button;
        button->Paint = [this, button](QPainter& g) { paintTool(g, *button); };
    }
    BtnSmaller->MouseDown = [this](int x, int y) { return BtnSmaller_MouseDown(x, y); };
    BtnLarger->MouseDown = [this](int x, int y) { return BtnLarger_MouseDown(x, y); };
    connect(VertGrabber, &fw::Canvas::MouseEnter, this, &LumadocViewer::VertGrabber_MouseEnter);
    connect(VertGrabber, &fw::Canvas::MouseExit, this, &LumadocViewer::VertGrabber_MouseExit);
}

// The tab switch sets HelpTabs first and then calls the three painters; each paint reads
// the page HelpTabs shows, which is the look the caller asks for.
void LumadocViewer::PaintContents(bool /*selected*/)
{
    fw::seams().invalidate(BtnContents, QRect());
}

void LumadocViewer::PaintIndex(bool /*selected*/)
{
    fw::seams().invalidate(BtnIndex, QRect());
}

void LumadocViewer::PaintSearch(bool /*selected*/)
{
    fw::seams().invalidate(BtnSearch, QRect());
}

void LumadocViewer::paintTab(QPainter& g, const fw::Canvas& button, int page)
{
    const TabLook* look = nullptr;
    for (const TabLook& candidate : kTabs) {
        if (candidate.page == page)
            look = &candidate;
    }
    if (look == nullptr)
        return;
    const int w = button.width();
    const int h = button.height();
    const bool selected = HelpTabs->Value() == page;
    if (selected)
        g.fillRect(0, 0, w, h, button.palette().color(QPalette::Window));
    else
        g.fillRect(0, 0, w, h, LightShade);
    LDButtonLook::line(g, DarkShade, 0, 0, w, 0);
    LDButtonLook::line(g, DarkShade, w - 1, 0, w - 1, h);
    if (look->leftEdge)
        LDButtonLook::line(g, DarkShade, 0, 0, 0, h);
    // The selected tab stays open towards its list below.
    if (!selected)
        LDButtonLook::line(g, DarkShade, 0, h - 1, w, h - 1);

    const LDButtonLook::NamedPicture icon{look->icon ? look->icon() : IconCategory, look->iconName};
    const LDButtonLook::NamedPicture mask{look->mask(), look->maskName};
    LDButtonLook::drawIcon(g, LDButtonLook::maskedIcon(icon, icon, mask), kTabIconAt.x(),
                           kTabIconAt.y());
}

void LumadocViewer::paintTool(QPainter& g, const fw::Canvas& button)
{
    const ToolLook* look = nullptr;
    for (const ToolLook& candidate : kTools) {
        if (this->*candidate.button == &button)
            look = &candidate;
    }
    if (look == nullptr)
        return;
    const int w = button.width();
    const int h = button.height();
    const QColor darkBevel = LDButtonLook::darkBevelColor(button);
    g.fillRect(0, 0, w, h,
               LDButtonLook::darker(LDButtonLook::lightBevelColor(button), kToolFillStep));
    LDButtonLook::drawIcon(
        g, LDButtonLook::plainIcon({look->icon(), look->iconName}, kToolIconWidth, kToolIconHeight),
        kToolIconAt.x(), kToolIconAt.y());

    const QColor white(0xFF, 0xFF, 0xFF);
    if (look->leftHalf) {
        LDButtonLook::line(g, darkBevel, 0, 0, 0, h);
        LDButtonLook::line(g, darkBevel, 0, 0, w, 0);
        LDButtonLook::line(g, DarkShade, 0, h - 1, w, h - 1);
        LDButtonLook::line(g, white, 1, 1, 1, h - 2);
        LDButtonLook::line(g, white, 1, 1, w - 1, 1);
    } else {
        LDButtonLook::line(g, darkBevel, 0, 0, w, 0);
        LDButtonLook::line(g, DarkShade, 0, 0, 0, h);
        LDButtonLook::line(g, DarkShade, w - 1, 0, w - 1, h);
        LDButtonLook::line(g, DarkShade, 0, h - 1, w, h - 1);
        LDButtonLook::line(g, white, 1, 1, 1, h - 2);
        LDButtonLook::line(g, white, 1, 1, w - 2, 1);
    }
}

bool LumadocViewer::BtnSmaller_MouseDown(int /*x*/, int /*y*/)
{
    // The status line keeps the lists' text size (SetFontSize sets them all).
    const int size = StatusLabel->font().pixelSize();
    if (size > kSmallestListText)
        SetFontSize(size - 1);
    return false;
}

bool LumadocViewer::BtnLarger_MouseDown(int /*x*/, int /*y*/)
{
    const int size = StatusLabel->font().pixelSize();
    if (size < kLargestListText)
        SetFontSize(size + 1);
    return false;
}

void LumadocViewer::VertGrabber_MouseEnter()
{
    fw::seams().setWidgetCursor(VertGrabber, fw::CursorKind::ResizeEastWest);
}

void LumadocViewer::VertGrabber_MouseExit()
{
    fw::seams().setWidgetCursor(VertGrabber, fw::CursorKind::Standard);
}
