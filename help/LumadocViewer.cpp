// LumadocViewer: building the window, and its own events.

#include "help/LumadocViewer.h"

#include "core/modDebug.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/html/HTMLViewer.h"
#include "framework/seams/Seams.h"
#include "help/LDButtonLook.h"
#include "help/LDContentsRows.h"
#include "help/LumadocGlobals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

using L = fw::LockLayout;

// The window's background, in whose coordinates every control lies. Clicks, drags and moves
// that reach it (and not a control) are the window's own mouse events.
class LDViewerArea : public QWidget {
public:
    explicit LDViewerArea(LumadocViewer* viewer) : QWidget(viewer), m_viewer(viewer)
    {
        // Without tracking, Qt reports moves only while a button is held, and Event_MouseMove
        // would miss the plain movement of the pointer.
        setMouseTracking(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        // The viewer decides whether a left press starts a drag. For another button the test stops
        // early, so Event_MouseDown is not called at all.
        m_dragging = event->button() == Qt::LeftButton && m_viewer->Event_MouseDown(at.x(), at.y());
        // A press that starts no drag is left unaccepted, and Qt then offers it to the parent
        // widget.
        event->setAccepted(m_dragging);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        if (m_dragging)
            m_viewer->Event_MouseDrag(at.x(), at.y());
        else
            m_viewer->Event_MouseMove(at.x(), at.y());
    }
    // The viewer is not told of the release. Clearing the flag is enough to send later moves to
    // Event_MouseMove again.
    void mouseReleaseEvent(QMouseEvent* /*event*/) override { m_dragging = false; }

private:
    // Not owned; the viewer is this widget's parent and destroys it.
    LumadocViewer* m_viewer;
    bool m_dragging = false;
};

QFont systemFontOfSize(int pixels)
{
    QFont font = QApplication::font();
    // The size is in pixels, not points, so the text keeps its proportion to the control
    // rectangles, which are pixels too, whatever the screen's resolution.
    font.setPixelSize(pixels);
    return font;
}

QLineEdit* makeTextField(QWidget* area, const char* name)
{
    auto* field = new QLineEdit(area);
    field->setObjectName(QString::fromLatin1(name));
    field->setFont(systemFontOfSize(11));
    field->setFrame(true);
    field->setAlignment(Qt::AlignLeft);
    // Has an effect on macOS only, where it turns off the focus ring around the field.
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = field->palette();
    // Both colours are set together, so the field stays black on white even when the application's
    // palette is dark.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
    return field;
}

// A list of the left column: one column, no heading, single selection that is not required,
// no dragging, a vertical scroll bar shown when needed, a border.
fw::ListBox* makeList(QWidget* area, const char* name)
{
    auto* list = new fw::ListBox(area);
    list->setObjectName(QString::fromLatin1(name));
    list->setFont(systemFontOfSize(11));
    list->setColumnCount(1);
    list->setFrameShape(QFrame::StyledPanel);
    return list;
}

} // namespace

LumadocViewer::LumadocViewer() : fw::Window(QStringLiteral("LumadocViewer"))
{
    Layout();
    CreateControls();
    // The window is made hidden; the engine shows it once the start-up checks have passed.
    setVisibleOnOpen(false);
    // Called here because virtual calls made from the base class's constructor would not yet reach
    // this class's overrides, and last because the controls exist by now.
    ensureOpened();
}

LumadocViewer::~LumadocViewer() = default;

void LumadocViewer::Layout()
{
    setTitle(QStringLiteral("Help"));
    setFloating(true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setMinimumSize(kMinWidth, kMinHeight);
    setMaximumSize(kMaxSide, kMaxSide);
    resize(kDesignWidth, kDesignHeight);
    // Centring depends on the size, so it follows resize. The engine's placeWindow later replaces
    // this place with the stored one.
    centreOnMainScreen();
}

void LumadocViewer::CreateControls()
{
    // The area comes first because the controls are created as its children.
    m_area = new LDViewerArea(this);
    setCentralWidget(m_area);
    _CreateControls0();
    bindSearchEvents();
    // The layout starts following the area only after each control has been added with its design
    // rectangle and locks.
    m_layout.follow(m_area);
}

// One row of a canvas table: what makeCanvases needs to create a canvas and store it in its field.
struct LumadocViewer::CanvasSpec {
    // Names the window's field that receives the canvas, so one loop can fill different fields.
    fw::Canvas* LumadocViewer::*member;
    const char* name;
    // Null for a canvas without a tool tip.
    const char* helpTag;
    // Position and size in the area's coordinates at the design size.
    QRect place;
    L::Locks locks;
};

void LumadocViewer::makeCanvases(std::initializer_list<CanvasSpec> canvases)
{
    for (const CanvasSpec& spec : canvases) {
        auto* canvas = new fw::Canvas(m_area);
        canvas->setObjectName(QString::fromLatin1(spec.name));
        if (spec.helpTag != nullptr)
            canvas->setToolTip(QString::fromLatin1(spec.helpTag));
        m_layout.add(canvas, spec.place, spec.locks);
        // Writes through the pointer to member: the row for BtnBack sets this window's BtnBack.
        this->*spec.member = canvas;
    }
}

void LumadocViewer::_CreateControls0()
{
    QWidget* area = m_area;

    // The order of the rows matters: Qt puts a later sibling on top of an earlier one. TopNavBar
    // covers x 108 to 239 and BtnBack starts at 117 inside it, so a bar made after the buttons
    // would hide them.
    makeCanvases({
        {&LumadocViewer::TopNavSpacer, "TopNavSpacer", nullptr, {0, 0, 240, 4}, L::Left | L::Top},
        {&LumadocViewer::TopNavBar, "TopNavBar", nullptr, {108, 4, 132, 32}, L::Left | L::Top},
        {&LumadocViewer::BtnBack,
         "BtnBack",
         "Go Back in the History",
         {117, 5, 21, 27},
         L::Left | L::Top},
        {&LumadocViewer::BtnNext,
         "BtnNext",
         "Go Forward in the History",
         {138, 5, 21, 27},
         L::Left | L::Top},
        {&LumadocViewer::BtnHome,
         "BtnHome",
         "Go to the Home Page",
         {175, 5, 27, 27},
         L::Left | L::Top},
        {&LumadocViewer::BtnPrint,
         "BtnPrint",
         "Print the Selected Page",
         {203, 5, 27, 27},
         L::Left | L::Top},
        {&LumadocViewer::BtnHistory,
         "BtnHistory",
         "History List",
         {159, 18, 15, 14},
         L::Left | L::Top},
    });
    // Shown by the print setting when the window starts.
    BtnPrint->setVisible(false);
    BtnPrint->setEnabled(false);

    // Pages count from 0: the contents list lies on page 0, the index field and list on 1, and the
    // search controls on 2.
    HelpTabs = new fw::PagePanel(3, area);
    HelpTabs->setObjectName(QStringLiteral("HelpTabs"));
    m_layout.add(HelpTabs, QRect(-1, 44, 232, 331), L::Left | L::Top | L::Bottom);

    SearchField = makeTextField(area, "SearchField");
    m_layout.add(SearchField, QRect(5, 44, 190, 22), L::Left | L::Top);
    HelpTabs->addToPage(2, SearchField);
    HelpList = makeList(area, "HelpList");
    // Starts one pixel outside the area, so its leftmost column is clipped. With a width of 231 it
    // ends at x 229, which leaves 230 to 239 free for the grabber before HelpView begins at 240.
    m_layout.add(HelpList, QRect(-1, 44, 231, 326), L::Left | L::Top | L::Bottom);
    HelpTabs->addToPage(0, HelpList);
    SearchList = makeList(area, "SearchList");
    // Begins 6 pixels below the search field (44 + 22 = 66) and ends at 72 + 298 = 370, the same
    // bottom edge as HelpList's 44 + 326.
    m_layout.add(SearchList, QRect(-1, 72, 231, 298), L::Left | L::Top | L::Bottom);
    HelpTabs->addToPage(2, SearchList);
    SearchBtn = new fw::BevelButton(area);
    SearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    SearchBtn->setToolTip(QStringLiteral("Find"));
    // The field ends at 5 + 190 = 195. After a gap of 5 the button runs from 200 to 230, the right
    // edge that IndexField has on its own page (5 + 225).
    m_layout.add(SearchBtn, QRect(200, 44, 30, 22), L::Left | L::Top);
    HelpTabs->addToPage(2, SearchBtn);
    IndexField = makeTextField(area, "IndexField");
    m_layout.add(IndexField, QRect(5, 44, 225, 22), L::Left | L::Top);
    HelpTabs->addToPage(1, IndexField);
    IndexList = makeList(area, "IndexList");
    m_layout.add(IndexList, QRect(-1, 72, 231, 298), L::Left | L::Top | L::Bottom);
    HelpTabs->addToPage(1, IndexList);

    // Locked to the top only, because Event_Resized works out its vertical position itself.
    makeCanvases({{&LumadocViewer::VertGrabber,
                   "VertGrabber",
                   nullptr,
                   {233, 200, 3, 24},
                   L::Left | L::Top}});

    StatusLabel = new QLabel(area);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setFont(systemFontOfSize(11));
    StatusLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette grey = StatusLabel->palette();
    grey.setColor(QPalette::WindowText, QColor(0x66, 0x66, 0x66));
    StatusLabel->setPalette(grey);
    m_layout.add(StatusLabel, QRect(243, 375, 442, 20), L::Left | L::Right | L::Bottom);

    HelpView = new fw::HTMLViewer(area);
    HelpView->setObjectName(QStringLiteral("HelpView"));
    // Locked on all four sides, so the page view takes up the room a larger window gains, while
    // the lists, with no right lock, keep their width.
    m_layout.add(HelpView, QRect(240, 0, 460, 370), L::Left | L::Top | L::Right | L::Bottom);
    // This is a function with an answer, not a signal like the connections below: its result tells
    // the view whether to drop the load.
    HelpView->CancelLoad = [this](const QString& url) { return HelpView_CancelLoad(url); };
    connect(HelpView, &fw::HTMLViewer::DocumentComplete, this,
            &LumadocViewer::HelpView_DocumentComplete);
    connect(HelpView, &fw::HTMLViewer::StatusChanged, this, &LumadocViewer::HelpView_StatusChanged);
    connect(HelpView, &fw::HTMLViewer::Error, this, &LumadocViewer::HelpView_Error);
    // Passing this as the context object ends the connection together with the window. The lines
    // go to the debug output, not to the user.
    connect(HelpView, &fw::HTMLViewer::LogMessage, this,
            [](const QString& line) { modDebug::debug(line); });

    // The three tab buttons are 37 wide but start 36 apart (0, 36, 72), so neighbours overlap by
    // one pixel column. BtnSearch likewise covers the first column of TopNavBar at 108, being made
    // after it.
    makeCanvases({
        {&LumadocViewer::BtnContents, "BtnContents", "Contents", {0, 4, 37, 32}, L::Left | L::Top},
        {&LumadocViewer::BtnIndex, "BtnIndex", "Index", {36, 4, 37, 32}, L::Left | L::Top},
        {&LumadocViewer::BtnSearch, "BtnSearch", "Search", {72, 4, 37, 32}, L::Left | L::Top},
        {&LumadocViewer::BtnSmaller,
         "BtnSmaller",
         "Make List Text Smaller",
         {53, 376, 16, 18},
         L::Left | L::Bottom},
        {&LumadocViewer::BtnLarger,
         "BtnLarger",
         "Make List Text Bigger",
         {69, 376, 17, 18},
         L::Left | L::Bottom},
        {&LumadocViewer::BtnUp,
         "BtnUp",
         "Select the Previous Topic",
         {10, 376, 16, 18},
         L::Left | L::Bottom},
        {&LumadocViewer::BtnDown,
         "BtnDown",
         "Select the Next Topic",
         {26, 376, 17, 18},
         L::Left | L::Bottom},
        {&LumadocViewer::BtnCollapse,
         "BtnCollapse",
         "Collapse Contents List",
         {96, 376, 16, 18},
         L::Left | L::Bottom},
        {&LumadocViewer::BtnExpand,
         "BtnExpand",
         "Expand Contents List",
         {112, 376, 17, 18},
         L::Left | L::Bottom},
    });
    // The binding calls stand at the end, when the controls they attach to have all been created.
    bindListEvents();
    bindHistoryButtons();
    bindNavBar();
    bindTabButtons();
}

// ---- The window's own events ----

void LumadocViewer::Event_Open()
{
    HistoryNum = 0;
    IsLDLink = false;
    LightShade = lightShadeOf(LDButtonLook::lightBevelColor(*this));
    DarkShade = darkShadeOf(LDButtonLook::darkBevelColor(*this));
}

// For example, a light bevel of (220, 220, 40) gives (170, 170, 0).
QColor LumadocViewer::lightShadeOf(const QColor& lightBevel)
{
    // A component below 50 would go negative; it stops at 0.
    return LDButtonLook::darker(lightBevel, 50);
}

QColor LumadocViewer::darkShadeOf(const QColor& darkBevel)
{
    // The colour is darkened only if all three components can lose 40; otherwise it is returned
    // unchanged, since stopping single components at 0 would shift the hue. So (160, 160, 160)
    // becomes (120, 120, 120), while (60, 60, 30) stays as it is.
    if (darkBevel.red() >= 40 && darkBevel.green() >= 40 && darkBevel.blue() >= 40)
        return LDButtonLook::darker(darkBevel, 40);
    return darkBevel;
}

void LumadocViewer::Event_Resized()
{
    // The grabber's top edge goes to half the window's height with the fraction dropped, so 401
    // gives 200. Its x is kept.
    VertGrabber->move(VertGrabber->x(), static_cast<int>(height() / 2.0));
    // The layout did not make this move itself, so it is told the new place together with the area
    // size it belongs to.
    m_layout.moved(VertGrabber, m_area->size());
}

bool LumadocViewer::Event_KeyDown(const QString& key, bool commandDown)
{
    if (commandDown && key.compare(QLatin1String("w"), Qt::CaseInsensitive) == 0)
        Close();
    // The answer is false even after Close, so keyPressEvent goes on to call the base class on
    // this same object. Close must therefore not destroy the window at once.
    return false;
}

bool LumadocViewer::event(QEvent* event)
{
    // Ctrl+W is the window's own key: claimed here, it comes as a key press instead of
    // triggering the menu bar's Close View, which shares it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift is masked out before the comparison, so Ctrl+Shift+W is claimed too, while
        // Ctrl+Alt+W is not.
        if (key->key() == Qt::Key_W
            && (key->modifiers() & ~Qt::ShiftModifier) == Qt::ControlModifier) {
            event->accept();
            return true;
        }
    }
    return fw::Window::event(event);
}

void LumadocViewer::keyPressEvent(QKeyEvent* event)
{
    const int code = event->key();
    // With Ctrl held, text() yields a control character instead of the letter, and Event_KeyDown
    // would not recognise "w". Letters are therefore built from the key code: Key_W lies 22 after
    // Key_A, which gives 'w'. They come out in lower case whether or not Shift is down.
    const QString key = code >= Qt::Key_A && code <= Qt::Key_Z
                            ? QString(QChar(u'a' + (code - Qt::Key_A)))
                            : event->text();
    // On macOS Qt reports the Command key as ControlModifier, so this flag covers it there.
    const bool handled = Event_KeyDown(key, event->modifiers().testFlag(Qt::ControlModifier));
    if (!handled)
        fw::Window::keyPressEvent(event);
}

void LumadocViewer::showEvent(QShowEvent* event)
{
    // From now on storeGeometry may save this window's place.
    m_everShown = true;
    fw::Window::showEvent(event);
}

void LumadocViewer::storeGeometry()
{
    // A window that was never on the screen has no place of the user's to remember; storing
    // its design size would shrink the next help window.
    if (!m_everShown)
        return;
    const QRect place = geometry();
    LumadocGlobals::LDHelpLeft = place.left();
    LumadocGlobals::LDHelpTop = place.top();
    LumadocGlobals::LDHelpWidth = place.width();
    LumadocGlobals::LDHelpHeight = place.height();
}

void LumadocViewer::Event_Close()
{
    // The engine closes old windows before it places a new one, so placeWindow finds the values
    // saved here.
    storeGeometry();
    LumadocGlobals::LDClosed();
}

void LumadocViewer::Event_Deactivate()
{
    // Saves through the same guard as closing does, so losing the front before the first showing
    // stores nothing.
    storeGeometry();
}
