#pragma once
// A canvas that shows a window onto a larger virtual area, its extent. The scroll position
// exists only as the drawing origin (xOrigin, yOrigin): whoever paints draws the virtual
// area at the origin, which is minus the scroll position and so 0 or negative.
//
// The canvas never moves in answer to the user. Its two bound scroll bars and the mouse
// wheel only raise scrollEvent with the position asked for; the owner decides and calls
// ScrollTo, ScrollBy or SetExtent. A move keeps the pixels already on screen (they are
// moved, not redrawn) and repaints only the strips the move uncovers, then sets the bars
// silently. Bars are bound by name when the canvas opens: HScrollBarName and VScrollBarName
// name SCScrollBar controls among the controls of the widget that holds the canvas.
//
// The owner paints through Paint (the painter and the rectangle to repaint) and hears the
// mouse through the Mouse* signals, all in canvas coordinates. While a button is held,
// MouseDrag repeats at the last position even when the pointer stands still, so a drag held
// beyond an edge can keep scrolling. Main thread only.

#include "framework/controls/Control.h"

#include <QString>
#include <QTimer>
#include <QWidget>

class QPainter;

namespace fw {

class SCScrollBar;

class ScrollCanvas : public QWidget, public Control {
    Q_OBJECT
public:
    // How often a held button repeats MouseDrag.
    static constexpr int kDragRepeatMs = 30;
    // Pixels per wheel unit.
    static constexpr int kWheelUnitPixels = 4;

    explicit ScrollCanvas(QWidget* parent = nullptr);
    ~ScrollCanvas() override;

    int extentHeight = 0;
    int extentWidth = 0;
    SCScrollBar* hScrollBar = nullptr;
    QString HScrollBarName;
    SCScrollBar* vScrollBar = nullptr;
    QString VScrollBarName;
    int xOrigin = 0;
    int yOrigin = 0;

    // Reads both bars' values (0 for an unbound one) and raises scrollEvent; called by a
    // bound bar when its value changed.
    void ScrollbarValueChanged();
    void ScrollBy(int dx, int dy);
    // Moves to (x, y), clamped into the extent; raises nothing.
    void ScrollTo(int x, int y);
    // A new extent; the position is clamped into it.
    void SetExtent(int width, int height);
    // Sets each bound bar's maximum (extent minus canvas size, at least 0) and value (the
    // position) silently.
    void UpdateScrollBars();

    // A bound bar that goes away unbinds itself.
    void barClosed(SCScrollBar* bar);

signals:
    void BeforeOpen();
    void Open();
    void Close2();
    void scrollEvent(int h, int v);
    void Paint(QPainter* g, const QRect& area);
    void MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);
    void MouseEnter();
    void MouseExit();
    void MouseMove(int x, int y);

protected:
    void Event_Open() override;
    // The first control among the descendants of `window`, in creation order, named `name`.
    static QWidget* FindControlByName(QWidget* window, const QString& name);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    SCScrollBar* bindBar(QWidget* holder, const QString& name);
    void invalidate(const QRect& area);

    QTimer m_dragRepeat;
    QPoint m_lastDragPoint;
};

} // namespace fw
