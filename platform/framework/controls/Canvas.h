#pragma once
// The framework's canvas as far as a window shows a picture on it: its Backdrop is drawn at
// the top-left corner, with the picture's mask and transparency, over the window's own
// background. Changing the backdrop (or the picture it holds, through its mask) shows after
// the next repaint. Main thread only.

#include "framework/controls/Control.h"
#include "framework/graphics/Picture.h"

#include <QWidget>
#include <memory>

namespace fw {

class Canvas : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    const std::shared_ptr<Picture>& Backdrop() const { return m_backdrop; }
    // nullptr shows nothing.
    void setBackdrop(std::shared_ptr<Picture> picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<Picture> m_backdrop;
};

} // namespace fw
