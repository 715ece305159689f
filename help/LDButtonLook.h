#pragma once
// How the help window's own buttons are drawn (the navigation bar, the tab buttons, the list
// tools): the framework's bevel colours, one-pixel edges, and the small icons that each paint
// makes afresh from the project pictures. Main thread; called from the buttons' paints.
//
// A project picture that is missing (its accessor gave nothing) is logged once per run and
// drawn as nothing: the button keeps its fills and edges and shows no icon, so a damaged
// installation still gives a usable window.

#include "framework/graphics/Picture.h"

#include <QColor>
#include <memory>

class QPainter;
class QWidget;

namespace LDButtonLook {

using PicturePtr = std::shared_ptr<fw::Picture>;

// A picture with the name it is logged under when it is missing.
struct NamedPicture {
    PicturePtr picture;
    const char* name;
};

// Whether the picture is there. The first time a picture of that name is missing the log says
// so; a paint runs often, and one line per missing picture tells the whole story.
bool present(const NamedPicture& named);

// The framework's bevel colours as the widget's style gives them.
QColor darkBevelColor(const QWidget& widget);
QColor lightBevelColor(const QWidget& widget);

// A new 32-bit picture the size of `sizeOf`, with `drawn` drawn into it and `mask` drawn
// into its mask, both at (0, 0). nullptr when one of the three is missing.
PicturePtr maskedIcon(const NamedPicture& sizeOf, const NamedPicture& drawn,
                      const NamedPicture& mask);

// A new 32-bit picture of `width` × `height` with `icon` drawn into it at (0, 0), no mask.
// nullptr when the icon is missing.
PicturePtr plainIcon(const NamedPicture& icon, int width, int height);

// Draws the picture with its mask at its own size; a null picture draws nothing.
void drawIcon(QPainter& g, const PicturePtr& icon, int x, int y);

// A one-pixel line, both end points included (points outside the surface are clipped).
void line(QPainter& g, const QColor& pen, int x1, int y1, int x2, int y2);

// Each of red, green and blue less `amount`, stopping at 0.
QColor darker(const QColor& color, int amount);

} // namespace LDButtonLook
