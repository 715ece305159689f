#pragma once
// The framework's image well: a bevelled square that shows one picture centred in it and
// reports the mouse. A press and its release both go to the well, also when the release
// happens outside it, so the owner decides by the release position whether the click counts.
// Main thread only.

#include "framework/graphics/Picture.h"

#include <QFrame>
#include <memory>

namespace fw {

class ImageWell : public QFrame {
    Q_OBJECT
public:
    explicit ImageWell(QWidget* parent = nullptr);

    // The picture shown, centred; nullptr shows the empty well.
    void setImage(std::shared_ptr<Picture> picture);
    const std::shared_ptr<Picture>& image() const { return m_image; }

signals:
    // Positions in pixels relative to the well's top left corner.
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::shared_ptr<Picture> m_image;
};

} // namespace fw
