// The viewer window's layout, life cycle, pictures, status line, animation and read-out.
// Zoom, synchronisation and the View menu are in winPDFviewerZoom.cpp.

#include "viewer/winPDFviewer.h"

#include "app/App.h"
#include "app/Menu_2_0.h"
#include "controls/PictureViewContainer.h"
#include "controls/SmallSystemFont.h"
#include "controls/contCoordinateDisplay.h"
#include "controls/contPageSelector.h"
#include "controls/contProgressButton.h"
#include "controls/myButton.h"
#include "controls/zoomCtrl.h"
#include "core/PixelInt.h"
#include "core/modGlobals.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/app/Timer.h"
#include "framework/controls/PopupMenu.h"
#include "framework/seams/Seams.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>

namespace {

const QColor kNoDifferences(0x00, 0xA0, 0x00);
const QColor kDifferences(0xFF, 0x22, 0x22);
constexpr int kAnimationPeriodMs = 1000;

// Works on a copy of the label's palette and changes the text role alone, so the label keeps its
// other colours.
void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

// The order matters: Event_Open, run by ensureOpened, uses the controls createControls has made.
// Copying another viewer comes last, when the picture and zoom control are set up, and leaves this
// one on PDF 1.
winPDFviewer::winPDFviewer(winPDFviewer* other)
    : fw::Window(QStringLiteral("winPDFviewer")), m_layout(QSize(kDesignWidth, kDesignHeight))
{
    setWindowMenuBar(Menu_2_0::instance());
    setTitle(QStringLiteral("Untitled"));
    createControls();
    bindMenuHandlers();
    answerApplicationZoomKeys();
    // The controls open first, then the window, before the application object goes on.
    ensureOpened();
    if (other != nullptr)
        syncToWindow(other);
}

// A viewer destroyed without closing is skipped by the engine: its listener token dies with it.
winPDFviewer::~winPDFviewer() = default;

// Places the controls by rectangles in the 870 by 745 design area, each with the edges it is
// locked to. Signals are connected here, before ensureOpened runs the controls' Open handlers, so
// that those handlers reach this window.
void winPDFviewer::createControls()
{
    auto* area = new QWidget(this);
    area->setMinimumSize(kMinWidth, kMinHeight);
    setCentralWidget(area);
    using L = fw::LockLayout;

    // Made before the read-out, so it lies behind it: later siblings are stacked on top.
    Placard1 = new QFrame(area);
    Placard1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_layout.add(Placard1, QRect(710, 681, 140, 22), L::Right | L::Bottom);
    coordDisplay1 = new contCoordinateDisplay(area);
    m_layout.add(coordDisplay1, QRect(709, 683, 130, 18), L::Right | L::Bottom);

    Timer1 = new fw::Timer(this);
    Timer1->setPeriod(kAnimationPeriodMs);
    // Only the period is set here; pbAnimate_valueChanged switches the timer between Multiple and
    // Off.
    connect(Timer1, &fw::Timer::Action, this, &winPDFviewer::Timer1_Action);

    zoomCtrl1 = new zoomCtrl(area);
    zoomCtrl1->setToolTip(QStringLiteral("Zoom Control"));
    m_layout.add(zoomCtrl1, QRect(20, 675, 205, 32), L::Left | L::Bottom);
    // A callback rather than a signal, since the control needs the percentage that comes back.
    zoomCtrl1->modeSetEvent = [this](qint32 mode) { return zoomCtrl1_modeSetEvent(mode); };
    connect(zoomCtrl1, &zoomCtrl::valChangedEvent, this, &winPDFviewer::zoomCtrl1_valChangedEvent);
    connect(zoomCtrl1, &zoomCtrl::Open2, this, &winPDFviewer::zoomCtrl1_Open2);

    PictureViewContainer1 = new PictureViewContainer(area);
    // Locked on all four sides, so the view takes up the window's growth. At design size it ends
    // at 20 + 830 = 850, which leaves a margin of 20 on the right.
    m_layout.add(PictureViewContainer1, QRect(20, 14, 830, 662),
                 L::Left | L::Top | L::Right | L::Bottom);
    // A first title only; renderChanged replaces it with the caption of the chosen picture.
    connect(PictureViewContainer1, &PictureViewContainer::open2, this,
            [this] { PictureViewContainer1->setTitle(caption(kPDF1)); });
    connect(PictureViewContainer1, &PictureViewContainer::containerScrollEvent, this,
            &winPDFviewer::PictureViewContainer1_containerScrollEvent);
    connect(PictureViewContainer1, &PictureViewContainer::userDraggedMarqueeEvent, this,
            &winPDFviewer::userDraggedMarqueeEvent);
    connect(PictureViewContainer1, &PictureViewContainer::mouseMoved, this,
            &winPDFviewer::PictureViewContainer1_mouseMoved);
    connect(PictureViewContainer1, &PictureViewContainer::mouseEnteredPage, this,
            [this] { coordDisplay1->setActive(true); });
    connect(PictureViewContainer1, &PictureViewContainer::mouseExitedPage, this,
            [this] { coordDisplay1->setActive(false); });

    puPDFbeingViewed = new fw::PopupMenu(area);
    puPDFbeingViewed->setToolTip(QStringLiteral("Select PDF to view."));
    useSmallSystemFont(puPDFbeingViewed);
    // The rows must stay in the order of the picture codes, because a row's index is used directly
    // as the code: row 2, "Difference", is kDifference.
    for (const char* row : {"PDF1", "PDF2", "Difference"})
        puPDFbeingViewed->AddRow(QString::fromLatin1(row));
    selectPopupRow(kPDF1);
    m_layout.add(puPDFbeingViewed, QRect(411, 683, 90, 20), L::Left | L::Bottom);
    connect(puPDFbeingViewed, &QComboBox::currentIndexChanged, this,
            &winPDFviewer::puPDFbeingViewed_Change);

    myButton1 = new myButton(area);
    myButton1->setToolTip(QStringLiteral("Synchronize windows"));
    m_layout.add(myButton1, QRect(828, 709, 22, 23), L::Right | L::Bottom);
    connect(myButton1, &myButton::Open2, this, &winPDFviewer::setLockPic);
    connect(myButton1, &myButton::action, this, &winPDFviewer::myButton1_action);

    stLockState = new QLabel(QStringLiteral("Windows NOT synched"), area);
    stLockState->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    useSmallSystemFont(stLockState);
    setTextColour(stLockState, Qt::black);
    m_layout.add(stLockState, QRect(689, 710, 134, 20), L::Right | L::Bottom);

    stNumBadPxels = new QLabel(area);
    stNumBadPxels->setAlignment(Qt::AlignCenter);
    QFont bold = stNumBadPxels->font();
    bold.setBold(true);
    stNumBadPxels->setFont(bold);
    setTextColour(stNumBadPxels, Qt::black);
    // Covers y 7 to 26 while the picture view starts at 14, so the two overlap and the label has
    // to be raised below.
    m_layout.add(stNumBadPxels, QRect(20, 7, 830, 20), L::Left | L::Top | L::Right);

    contPageSelector1 = new contPageSelector(area);
    contPageSelector1->setToolTip(QStringLiteral("Page Navigator"));
    m_layout.add(contPageSelector1, QRect(234, 680, 165, 24), L::Left | L::Bottom);
    contPageSelector1->setEnabled(false);
    connect(contPageSelector1, &contPageSelector::valueChanged, this,
            &winPDFviewer::contPageSelector1_valueChanged);

    pbAnimate = new contProgressButton(area);
    pbAnimate->setToolTip(QStringLiteral("Animate view"));
    m_layout.add(pbAnimate, QRect(513, 683, 84, 18), L::Left | L::Bottom);
    connect(pbAnimate, &contProgressButton::valueChanged, this,
            &winPDFviewer::pbAnimate_valueChanged);

    // The status line lies over the top of the picture view.
    stNumBadPxels->raise();
    m_layout.follow(area);
    area->resize(kDesignWidth, kDesignHeight);
    // The menu bar's height is added on top, so that the content keeps its design height of 745.
    resize(kDesignWidth, kDesignHeight + menuBar()->sizeHint().height());
}

// --- Pictures ------------------------------------------------------------------------------

std::shared_ptr<fw::Picture> winPDFviewer::enginePicture(int code)
{
    // The result can be null for a valid code too, when the engine has no such picture;
    // renderChanged then clears the status line.
    const auto engine = modGlobals::thePDFManager();
    switch (code) {
    case kPDF1:
        return engine->getP1();
    case kPDF2:
        return engine->getP2();
    case kDifference:
        return engine->getPDiff();
    default:
        return nullptr;
    }
}

// These captions head the picture view. The window title uses the popup's row text instead, so the
// same picture reads "PDF 1" in one and "PDF1" in the other.
QString winPDFviewer::caption(int code)
{
    switch (code) {
    case kPDF1:
        return QStringLiteral("PDF 1");
    case kPDF2:
        return QStringLiteral("PDF 2");
    case kDifference:
        return QStringLiteral("Difference");
    default:
        return {};
    }
}

// Changing the row emits currentIndexChanged before setListIndex returns. The flag makes
// puPDFbeingViewed_Change ignore it; without it, a picture shown for the moment would become the
// stored choice.
void winPDFviewer::selectPopupRow(int row)
{
    mSelfUpdateInProgress = true;
    puPDFbeingViewed->setListIndex(row);
    mSelfUpdateInProgress = false;
}

// Goes back to the user's choice, so it also replaces a picture shown for the moment. If it runs
// during an animation, the next tick carries on from currentDisplayPic.
void winPDFviewer::renderChanged()
{
    const auto engine = modGlobals::thePDFManager();
    const QString pageText = QStringLiteral("Page ") + QString::number(engine->getCurrentPage());
    const auto picture = enginePicture(mPDFBeingDisplayed);
    selectPopupRow(mPDFBeingDisplayed);
    PictureViewContainer1->setDisplayPic(picture);
    PictureViewContainer1->setTitle(caption(mPDFBeingDisplayed));
    if (!picture) {
        stNumBadPxels->setText(QString());
        pbAnimate->setEnabled(false);
        // Nothing to animate any more: the toggle could not be switched off while disabled.
        if (pbAnimate->value)
            pbAnimate->buttonAction();
    } else {
        // The count belongs to the page's comparison, not to the picture shown, so PDF 1 and PDF 2
        // get the same status line as the difference. Page 3 with 12 pixels gives "Page 3 -  12
        // non-matching pixels detected".
        const qint32 n = engine->getNumDiffPixels();
        if (n == 0) {
            setTextColour(stNumBadPxels, kNoDifferences);
            stNumBadPxels->setText(pageText + QStringLiteral(" - No differences detected"));
        } else {
            setTextColour(stNumBadPxels, kDifferences);
            stNumBadPxels->setText(pageText + QStringLiteral(" -  ") + QString::number(n)
                                   + QStringLiteral(" non-matching pixels detected"));
        }
        pbAnimate->setEnabled(true);
    }
    titleSelf();
}

// Reads the popup's row and not theTitle, so the row has to be selected before this is called.
// With the third row at 150 percent the title is "Difference @ 150 %".
void winPDFviewer::titleSelf()
{
    setTitle(puPDFbeingViewed->currentText() + QStringLiteral(" @ ")
             + QString::number(zoomCtrl1->getCurrentVal()) + QStringLiteral(" %"));
}

void winPDFviewer::setNumPages()
{
    contPageSelector1->showEnginePages();
}

void winPDFviewer::setPDFbeingDisplayed(int code)
{
    // A code from an edited settings file must still name a row of the popup.
    if (code < kPDF1 || code > kDifference)
        code = kPDF1;
    mPDFBeingDisplayed = code;
    theTitle = caption(code);
    titleSelf();
    // Selects the popup row and then writes the title again, so the title ends up naming the new
    // picture.
    renderChanged();
    if (auto* app = App::registeredApp())
        app->saveWindowProps(this);
}

void winPDFviewer::showForTheMoment(int code)
{
    const auto picture = enginePicture(code);
    theTitle = caption(code);
    // Steps 0, 1, 2 and back to 0. A picture chosen from the View menu moves this on as well, so
    // an animation started after "ViewPDF2" begins with the difference.
    currentDisplayPic = (code + 1) % 3;
    PictureViewContainer1->setDisplayPic(picture);
    PictureViewContainer1->setTitle(theTitle);
}

// The row is selected before the title is written, because titleSelf reads it. mPDFBeingDisplayed
// stays as it was, so the next renderChanged brings the user's choice back.
void winPDFviewer::showWithItsRowForTheMoment(int code)
{
    showForTheMoment(code);
    selectPopupRow(code);
    titleSelf();
}

void winPDFviewer::setPDF1()
{
    showWithItsRowForTheMoment(kPDF1);
}

void winPDFviewer::setPDF2()
{
    showWithItsRowForTheMoment(kPDF2);
}

void winPDFviewer::setPDFDiff()
{
    showWithItsRowForTheMoment(kDifference);
}

void winPDFviewer::puPDFbeingViewed_Change(int index)
{
    // Qt reports index -1 when no row is current; that is no picture code and is ignored.
    if (!mSelfUpdateInProgress && index >= 0)
        setPDFbeingDisplayed(index);
}

// --- Animation -----------------------------------------------------------------------------

void winPDFviewer::pbAnimate_valueChanged(bool on)
{
    if (on) {
        Timer1->setMode(fw::Timer::Mode::Multiple);
    } else {
        // The timer stops first, so that no further tick replaces the chosen picture restored on
        // the next line.
        Timer1->setMode(fw::Timer::Mode::Off);
        setPDFbeingDisplayed(mPDFBeingDisplayed);
    }
    // With the popup disabled, the user can't pick a new choice there while the pictures cycle.
    puPDFbeingViewed->setEnabled(!on);
}

// Leaves the popup's row alone, so during the animation the window title keeps naming that row
// while the picture view's own title changes with each step.
void winPDFviewer::Timer1_Action()
{
    showForTheMoment(currentDisplayPic);
    titleSelf();
}

// --- Pages and the pointer -----------------------------------------------------------------

void winPDFviewer::contPageSelector1_valueChanged(qint32 page)
{
    // Nothing is drawn here; the viewer shows the new page when the engine calls newPixReady.
    modGlobals::thePDFManager()->setPage(page);
}

void winPDFviewer::PictureViewContainer1_mouseMoved(double x, double y)
{
    coordDisplay1->displayCoordinates(pixelInt(x), pixelInt(y));
}

// --- The engine ----------------------------------------------------------------------------

void winPDFviewer::newPixReady()
{
    // The view is asked where the pointer is, so the read-out is right even if the pointer entered
    // or left the page without a signal.
    coordDisplay1->setActive(PictureViewContainer1->mouseIsInCanvas());
    setNumPages();
    renderChanged();
    contPageSelector1->setPage(modGlobals::thePDFManager()->getCurrentPage());
}

void winPDFviewer::uomChanged(qint32 uom)
{
    coordDisplay1->setUnits(uom);
}

// --- Window events -------------------------------------------------------------------------

void winPDFviewer::Event_Open()
{
    coordDisplay1->setActive(false);
    const auto engine = modGlobals::thePDFManager();
    // Subscribed before anything else is asked of the engine, so a viewer the engine opens
    // while it delivers a rendering also receives that rendering.
    engine->subscribe(this);
    // Called as if a rendering had just arrived, so a viewer opened between two renderings shows
    // the engine's current page at once.
    newPixReady();
    renderChanged();
    if (auto* app = App::registeredApp())
        app->saveWindowProps(this);
    titleSelf();
    // Fetches the unit once at the start; later changes arrive through the listener call.
    uomChanged(engine->getUOM());
}

// Undoes Event_Open: the animation stops and the engine's subscription ends before the application
// object is told that the window is closing.
void winPDFviewer::Event_Close()
{
    Timer1->setMode(fw::Timer::Mode::Off);
    modGlobals::thePDFManager()->unsubscribe(this);
    if (auto* app = App::registeredApp())
        app->closeWindow(this);
}

void winPDFviewer::Event_Activate()
{
    if (auto* app = App::registeredApp())
        app->activeWindow = this;
}

// The position is stored but not passed on; synchronised viewers share size and view, not place.
void winPDFviewer::Event_Moved()
{
    if (auto* app = App::registeredApp())
        app->saveWindowProps(this);
}

void winPDFviewer::Event_Resized()
{
    if (auto* app = App::registeredApp())
        app->saveWindowProps(this);
}

// Unlike Event_Resized, this also passes the size on, so synchronised viewers follow while the
// resizing is still going on.
void winPDFviewer::Event_Resizing()
{
    synchOthersIfOn();
    if (auto* app = App::registeredApp())
        app->saveWindowProps(this);
}

void winPDFviewer::keyReleaseEvent(QKeyEvent* event)
{
    // Ends the open hand the picture view shows while the space bar is held.
    fw::seams().setWidgetCursor(PictureViewContainer1, fw::CursorKind::Standard);
    fw::Window::keyReleaseEvent(event);
}

void winPDFviewer::mousePressEvent(QMouseEvent* event)
{
    // The base class isn't called, so a press that no control has taken ends here without effect.
    event->accept();
}
