// LumadocViewer: the navigation bar. The spacer and the bar are filled with the dark bevel
// colour; the five buttons lie over the bar (Qt draws them whenever the bar is drawn) and
// each shows a masked picture: Back, Next and History their "cr" picture while their action
// is available and the plain one otherwise, Home and Print always the plain one. A button
// whose action is available shows a light frame while the pointer is over it.
//
// Qt draws only inside a paint event, so a painter (PaintBack, PaintNext, PaintHistory) asks
// for its button to be drawn again; the look is taken from the flags when the paint comes.
// Home and Print have one look: they are drawn whenever the bar is, and need no painter.

#include "help/LumadocViewer.h"

#include "core/ProjectPictures.h"
#include "framework/controls/Canvas.h"
#include "framework/seams/Seams.h"
#include "help/LDButtonLook.h"
#include "help/LumadocGlobals.h"

#include <QPainter>

namespace {

using ProjectPictures::PicturePtr;
using PictureGetter = PicturePtr (*)();

// The look of one navigation button. The new picture takes the plain picture's size, also
// when the available ("cr") picture is drawn into it.
struct NavButtonLook {
    fw::Canvas* LumadocViewer::*button;
    PictureGetter plain;
    const char* plainName;
    PictureGetter available; // nullptr: one look only
    const char* availableName;
    PictureGetter mask;
    const char* maskName;
    QPoint at;
};

const NavButtonLook kNavButtons[] = {
    {&LumadocViewer::BtnBack,
     &ProjectPictures::navback,
     "navback",
     &ProjectPictures::navbackcr,
     "navbackcr",
     &ProjectPictures::navbackmask,
     "navbackmask",
     {2, 4}},
    {&LumadocViewer::BtnNext,
     &ProjectPictures::navnext,
     "navnext",
     &ProjectPictures::navnextcr,
     "navnextcr",
     &ProjectPictures::navnextmask,
     "navnextmask",
     {4, 4}},
    {&LumadocViewer::BtnHistory,
     &ProjectPictures::navhistory,
     "navhistory",
     &ProjectPictures::navhistorycr,
     "navhistorycr",
     &ProjectPictures::navhistorymask,
     "navhistorymask",
     {3, 4}},
    {&LumadocViewer::BtnHome,
     &ProjectPictures::navhome,
     "navhome",
     nullptr,
     nullptr,
     &ProjectPictures::navhomemask,
     "navhomemask",
     {4, 4}},
    {&LumadocViewer::BtnPrint,
     &ProjectPictures::navprint,
     "navprint",
     nullptr,
     nullptr,
     &ProjectPictures::navprintmask,
     "navprintmask",
     {4, 4}},
};

// The four edges of a frame along the widget's own edges: left, top, right, bottom.
void drawFrame(QPainter& g, const QColor& pen, int w, int h)
{
    LDButtonLook::line(g, pen, 0, 0, 0, h);
    LDButtonLook::line(g, pen, 0, 0, w, 0);
    LDButtonLook::line(g, pen, w - 1, 0, w - 1, h);
    LDButtonLook::line(g, pen, 0, h - 1, w, h - 1);
}

} // namespace

void LumadocViewer::bindNavBar()
{
    TopNavSpacer->Paint = [this](QPainter& g) { TopNavSpacer_Paint(g); };
    TopNavBar->Paint = [this](QPainter& g) { TopNavBar_Paint(g); };
    for (const NavButtonLook& look : kNavButtons) {
        fw::Canvas* button = this->*look.button;
        button->Paint = [this, button](QPainter& g) { paintNavButton(g, *button); };
        connect(button, &fw::Canvas::MouseEnter, this,
                [this, button] { navButton_MouseEnter(button); });
        connect(button, &fw::Canvas::MouseExit, this,
                [this, button] { navButton_MouseExit(button); });
    }
    BtnPrint->MouseDown = [this](int x, int y) { return BtnPrint_MouseDown(x, y); };
}

void LumadocViewer::TopNavSpacer_Paint(QPainter& g)
{
    g.fillRect(0, 0, TopNavSpacer->width(), TopNavSpacer->height(),
               LDButtonLook::darkBevelColor(*TopNavSpacer));
}

void LumadocViewer::TopNavBar_Paint(QPainter& g)
{
    const int w = TopNavBar->width();
    const int h = TopNavBar->height();
    g.fillRect(0, 0, w, h, LDButtonLook::darkBevelColor(*TopNavBar));
    LDButtonLook::line(g, DarkShade, 0, 0, 0, h);
    LDButtonLook::line(g, DarkShade, 0, h - 1, w, h - 1);
}

bool LumadocViewer::navButtonAvailable(const fw::Canvas& button) const
{
    if (&button == BtnBack)
        return IsBackHistory;
    if (&button == BtnNext)
        return IsNextHistory;
    if (&button == BtnHistory)
        return IsBackHistory || IsNextHistory;
    return true;
}

void LumadocViewer::paintNavButton(QPainter& g, const fw::Canvas& button)
{
    const NavButtonLook* look = nullptr;
    for (const NavButtonLook& candidate : kNavButtons) {
        if (this->*candidate.button == &button)
            look = &candidate;
    }
    if (look == nullptr || (&button == BtnPrint && !ShowPrintButton))
        return;
    const int w = button.width();
    const int h = button.height();
    g.fillRect(0, 0, w, h, LDButtonLook::darkBevelColor(button));

    const LDButtonLook::NamedPicture plain{look->plain(), look->plainName};
    const bool showAvailable = look->available != nullptr && navButtonAvailable(button);
    const LDButtonLook::NamedPicture drawn =
        showAvailable ? LDButtonLook::NamedPicture{look->available(), look->availableName} : plain;
    const LDButtonLook::NamedPicture mask{look->mask(), look->maskName};
    LDButtonLook::drawIcon(g, LDButtonLook::maskedIcon(plain, drawn, mask), look->at.x(),
                           look->at.y());

    if (const auto frame = m_hoverFrames.constFind(&button); frame != m_hoverFrames.cend())
        drawFrame(g, *frame, w, h);
}

// A painter fills its button over, hover frame and all, and draws it anew.
void LumadocViewer::repaintNavButton(fw::Canvas* button)
{
    m_hoverFrames.remove(button);
    fw::seams().invalidate(button, QRect());
}

void LumadocViewer::PaintBack()
{
    repaintNavButton(BtnBack);
}

void LumadocViewer::PaintNext()
{
    repaintNavButton(BtnNext);
}

void LumadocViewer::PaintHistory()
{
    repaintNavButton(BtnHistory);
}

void LumadocViewer::navButton_MouseEnter(fw::Canvas* button)
{
    // Flags that change while the pointer is over the button leave the frame as it is.
    if (!navButtonAvailable(*button))
        return;
    m_hoverFrames.insert(button, LightShade);
    fw::seams().invalidate(button, QRect());
}

void LumadocViewer::navButton_MouseExit(fw::Canvas* button)
{
    // Always, whatever the flags: the frame is painted over in the bar's colour.
    m_hoverFrames.insert(button, LDButtonLook::darkBevelColor(*button));
    fw::seams().invalidate(button, QRect());
}

bool LumadocViewer::BtnPrint_MouseDown(int /*x*/, int /*y*/)
{
    if (ShowPrintButton)
        LumadocGlobals::LDPrint(this);
    return false;
}
