#pragma once
// The zoomable, scrollable view of one page picture (PDF 1, PDF 2 or the difference) inside
// a titled group box, as every viewer window embeds it.
//
// The view shows its picture at mScaleFactor screen pixels per PDF point. The engine renders
// at its raster factor f (picture pixels per point, read from the engine at every use), so
// the shown size is the picture's size × mScaleFactor ÷ f. Positions reported to the owner
// (mouseMoved) are PDF points.
//
// The view never scrolls itself in answer to the user: its scroll bars, the wheel, hand
// panning and the re-centring after a zoom all arrive at the owner as containerScrollEvent,
// and the owner scrolls with doScroll (and may pass the move on to other views). Only the
// automatic scrolling of a marquee drag scrolls directly. Every zoom on a point (a click, a
// zoom step, a marquee) is announced through userDraggedMarqueeEvent before the re-centring
// request, so any owner can follow the scale.
//
// Mouse tools, chosen afresh at every mouse event from the keys held: space = hand (drag to
// pan), Option (Alt) = zoom out (click), neither = zoom in (click); with either zoom tool a
// drag draws a marquee that zooms so the marked rectangle fills the view, up to 600 %. The space
// bar over the view comes to the view whichever control of its window has the focus, so it
// gives the hand (and the open hand cursor) even while a popup has the focus, and opens none.
//
// A scale that is not a finite positive number is refused: the view keeps its scale.
// Main thread only; signals are delivered synchronously.
//
// Sources: PictureViewContainer.cpp the layout, scale, scrolling, pictures and the canvas's
// drawing; PictureViewContainerMouse.cpp the mouse tools, the marquee with its automatic
// scrolling, and the cursors.

#include "core/pdfViewParams.h"
#include "framework/controls/Control.h"
#include "framework/controls/LockLayout.h"
#include "framework/graphics/Picture.h"
#include "framework/seams/Seams.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QPainter;

namespace fw {
class SCScrollBar;
class ScrollCanvas;
} // namespace fw

class PictureViewContainer : public QWidget, public fw::Control {
    Q_OBJECT
public:
    // The design size of the view.
    static constexpr int kDefaultWidth = 737;
    static constexpr int kDefaultHeight = 540;
    // The largest scale a marquee zooms to.
    static constexpr double kMaxMarqueeScale = 6.0;

    explicit PictureViewContainer(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    fw::SCScrollBar* vSCScrollBar;
    fw::SCScrollBar* hSCScrollBar;
    fw::ScrollCanvas* Canvas1;

    // The picture shown; shared with the engine and never changed here.
    std::shared_ptr<fw::Picture> mDisplayPic;
    bool mDragging = false;
    int mMouseDownX = -1;
    int mMouseDownY = -1;
    int mMouseDownXOrigin = 0;
    int mMouseDownYOrigin = 0;
    int mMouseDragX = 0;
    int mMouseDragY = 0;
    double mScaleFactor = 1.0;
    // The zoom steps, ascending, filled when the view opens.
    std::vector<double> mScaleFactorsArray;

    // Scrolls to (h, v) in shown pixels, clamped; raises nothing.
    void doScroll(int h, int v);
    int getDisplayHeight() const;
    int getDisplayWidth() const;
    modGlobals::pdfViewParams getParams() const;
    // Whether the view's window is the application's active viewer and the pointer lies
    // strictly inside the canvas (a pointer on the canvas's edge is outside).
    bool mouseIsInCanvas() const;

    // Answers whether a window is the application's active viewer. The controls know windows
    // only as widgets: the application object installs one at start-up and removes it when it
    // goes (an empty function). Without one no window is the active viewer.
    using ActiveViewerQuery = std::function<bool(const QWidget* window)>;
    static void setActiveViewerQuery(ActiveViewerQuery query);
    // Zooms to `scale` and asks to bring the content under canvas point (x, y) to the centre.
    void scaleAndCenter(double scale, int x, int y);
    // Shows the picture (nullptr clears the view); keeps scale and position as far as the new
    // extent allows.
    void setDisplayPic(std::shared_ptr<fw::Picture> pic);
    void setNextHigherScaleFactor(int x, int y);
    void setNextLowerScaleFactor(int x, int y);
    // Applies a view state: the scale, then the vertical and horizontal scroll values (each
    // reported as a scroll request when it changes the bar).
    void setParams(const modGlobals::pdfViewParams& p);
    // Sets the scale around the pointer (or the centre when the pointer is outside); with
    // notify, asks to be re-centred there.
    void setScaleFactor(double scale, bool notify);
    void setTitle(const QString& title);

signals:
    void containerScrollEvent(int h, int v);
    void mouseEnteredPage();
    void mouseExitedPage();
    void mouseMoved(double x, double y);
    void open2();
    void userDraggedMarqueeEvent(double scale);

protected:
    void Event_Open() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Tool { Hand, ZoomOut, ZoomIn };

    void Canvas1_Paint(QPainter* g, const QRect& area);
    void Canvas1_scrollEvent(int h, int v);
    void Canvas1_MouseDown(int x, int y);
    void Canvas1_MouseDrag(int x, int y);
    void Canvas1_MouseUp(int x, int y);
    void Canvas1_MouseEnter();
    void Canvas1_MouseExit();
    void Canvas1_MouseMove(int x, int y);
    void Event_Resized();

    void autoScroll(int x, int y);
    void zoomToMarquee();
    void drawMarquee(QPainter* g) const;
    static Tool currentTool();
    static fw::CursorKind toolCursor(Tool tool);
    // The picture's size on screen at a scale; empty without a picture.
    QSize shownSize(double scale) const;
    // The pointer in canvas coordinates.
    QPoint pointerInCanvas() const;
    bool pointStrictlyInCanvas(QPoint point) const;
    void reportPointer(QPoint point);
    void refreshCanvas();

    fw::LockLayout m_layout;
};
