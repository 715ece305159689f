#pragma once
// Shows a picture scaled for the screen without scaling all of it: for one rectangle of the
// scaled picture it makes just the screen pixels of that rectangle. A repaint of a few rows
// of a page shown at 600 % costs those rows, not the page.
//
// Sampling is nearest-neighbour on pixel centres and depends only on the scaled size, never
// on the rectangle asked for, so rectangles painted at different times join without a seam:
// any set of rectangles gives the same pixels as the whole scaled picture.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

namespace fw {

class Picture;

// The part `area` (in the coordinates of the picture scaled to `shownSize`, clipped to it)
// of the scaled picture, as an image of area's clipped size: Format_RGB32 for an opaque
// picture, else Format_ARGB32 with the mask and transparency in the alpha. A null image when
// nothing of the area lies on the picture or the shown size is empty.
QImage scaledPictureArea(const Picture& picture, QSize shownSize, const QRect& area);

// Draws the same part with the painter, its point (0, 0) at `origin` (painter coordinates),
// giving exactly the pixels drawImage of scaledPictureArea would. When the painter draws
// into a plain 32-bit image with no scaling (a widget's backing store) and the picture is
// opaque, the pixels are written straight into that image, inside the painter's clip and
// the region being repainted: a page turn then reads the page once and writes the screen
// once, with no intermediate image.
void drawScaledPicture(QPainter& painter, QPoint origin, const Picture& picture, QSize shownSize,
                       const QRect& area);

} // namespace fw
