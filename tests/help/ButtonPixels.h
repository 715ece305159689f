#pragma once
// Reading what a painted button shows: its pixels as drawn by its paint, and whether a
// picture appears at a place in it (every pixel its mask shows fully).

#include "framework/graphics/Picture.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <memory>

namespace buttonpixels {

// The widget as its paint draws it.
inline QImage drawn(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Whether every pixel of `picture` that `mask` leaves fully visible (black in the mask) shows
// in the image at (x, y) onwards.
inline bool shows(const QImage& image, const std::shared_ptr<fw::Picture>& picture,
                  const std::shared_ptr<fw::Picture>& mask, QPoint place)
{
    int compared = 0;
    for (int y = 0; y < picture->height(); ++y) {
        for (int x = 0; x < picture->width(); ++x) {
            if (mask && !(mask->pixel(x, y) == fw::Color::rgb(0, 0, 0)))
                continue;
            const fw::Color want = picture->pixel(x, y);
            if (image.pixelColor(place + QPoint(x, y))
                != QColor(want.red(), want.green(), want.blue()))
                return false;
            ++compared;
        }
    }
    return compared > 0;
}

} // namespace buttonpixels
