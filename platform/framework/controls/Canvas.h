#pragma once
// The framework's canvas: a plain control that its window draws itself. A paint shows the
// backdrop picture (at the top-left corner, with its mask and transparency) and then lets
// the owner draw over it with Paint. Clicks go to MouseDown; the pointer's arrival and
// departure are reported as MouseEnter and MouseExit. A canvas never takes the keyboard focus
// and erases nothing: what it does not draw shows what lies below. Main thread only.

#include "framework/controls/Control.h"
#include "framework/graphics/Picture.h"

#include <QWidget>
#include <functional>
#include <memory>

class QPainter;

namespace fw {

class Canvas : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    std::shared_ptr<Picture> Backdrop() const { return m_backdrop; }
    void setBackdrop(const std::shared_ptr<Picture>& picture);

    // Draws the canvas's content after the backdrop, in canvas coordinates.
    std::function<void(QPainter& g)> Paint;
    // A press of the left button at a canvas point; true takes the press for a drag (the
    // canvas then gets the moves until release), false leaves it. Unset, it answers false.
    std::function<bool(int x, int y)> MouseDown;

signals:
    void MouseEnter();
    void MouseExit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::shared_ptr<Picture> m_backdrop;
};

} // namespace fw
