#pragma once
// Drawing into a picture: filled rectangles, one-pixel lines and other pictures, in the
// current foreground colour where a colour is needed. Obtained from Picture::graphics(); it
// lives as long as its picture.
//
// Everything is clipped to the picture: coordinates far outside, negative sizes and
// rectangles that only partly overlap are all fine and never write outside the pixels.
// Drawing is exact and aliased (pixel centres, no smoothing): the engine compares what it
// draws pixel by pixel, so a copy must be bit for bit and a line must cover whole pixels.
// It works straight on the picture's bytes in the program's pixel layout, the same code for
// both depths; QPainter cannot work on that layout in place (Qt has no format with alpha,
// red, green, blue in byte order), and converting tens of megabytes to draw one line would
// cost more than the drawing.

#include "framework/graphics/Color.h"

#include <memory>

namespace fw {

class Picture;

class Graphics {
public:
    explicit Graphics(Picture& target);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    int width() const;
    int height() const;
    // The picture drawn into (for drawing code that writes its pixels directly).
    Picture& picture() { return m_target; }

    // The colour FillRect and DrawLine use; black at first.
    Color ForeColor() const { return m_foreColor; }
    void setForeColor(Color color) { m_foreColor = color; }

    // Fills columns x to x + width − 1 of rows y to y + height − 1.
    void FillRect(int x, int y, int width, int height);

    // A one-pixel line from (x1, y1) to (x2, y2), both end points included: along its longer
    // axis every column (or row) gets the one pixel nearest to the ideal line.
    void DrawLine(int x1, int y1, int x2, int y2);

    // Draws the picture at its own size with its top-left corner at (x, y).
    void DrawPicture(const std::shared_ptr<Picture>& picture, int x, int y);

    // Draws the source rectangle of the picture scaled into the destination rectangle; each
    // destination pixel takes the source pixel under its centre. Parts of the source
    // rectangle outside the picture draw nothing. The picture's mask and transparency decide
    // how much of each source pixel covers what is below (see Picture::Mask). A nil picture
    // or an empty rectangle draws nothing.
    void DrawPicture(const std::shared_ptr<Picture>& picture, int destX, int destY, int destWidth,
                     int destHeight, int sourceX, int sourceY, int sourceWidth, int sourceHeight);

private:
    Picture& m_target;
    Color m_foreColor;
};

} // namespace fw
