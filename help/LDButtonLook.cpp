/*
 * Builds and draws the small icons, edges and colours of the help window's buttons. The icon
 * makers check their source pictures through present and return nullptr when one is missing;
 * drawIcon accepts that nullptr, so a paint can pass the result straight on.
 */
#include "help/LDButtonLook.h"

#include "core/modDebug.h"

#include <QPainter>
#include <QPalette>
#include <QSet>
#include <QWidget>

namespace LDButtonLook {

bool present(const NamedPicture& named)
{
    if (named.picture)
        return true;
    // Kept for the whole run and without a lock, which is enough because paints happen on the main
    // thread.
    static QSet<QString> reported;
    const QString name = QString::fromLatin1(named.name);
    if (!reported.contains(name)) {
        reported.insert(name);
        modDebug::debug(
            QStringLiteral("Help window: the picture \"%1\" is missing; it is drawn as nothing.")
                .arg(name));
    }
    return false;
}

QColor darkBevelColor(const QWidget& widget)
{
    return widget.palette().color(QPalette::Dark);
}

QColor lightBevelColor(const QWidget& widget)
{
    return widget.palette().color(QPalette::Light);
}

PicturePtr maskedIcon(const NamedPicture& sizeOf, const NamedPicture& drawn,
                      const NamedPicture& mask)
{
    // Each is checked, so the log names every missing one.
    const bool hasSize = present(sizeOf);
    const bool hasDrawn = present(drawn);
    const bool hasMask = present(mask);
    if (!hasSize || !hasDrawn || !hasMask)
        return nullptr;
    PicturePtr icon = fw::Picture::create(sizeOf.picture->width(), sizeOf.picture->height(), 32);
    if (!icon)
        return nullptr;
    icon->graphics().DrawPicture(drawn.picture, 0, 0);
    // The mask goes into the icon's own mask picture, so the project pictures stay unchanged.
    icon->Mask(true)->graphics().DrawPicture(mask.picture, 0, 0);
    return icon;
}

PicturePtr plainIcon(const NamedPicture& icon, int width, int height)
{
    if (!present(icon))
        return nullptr;
    PicturePtr picture = fw::Picture::create(width, height, 32);
    if (picture)
        picture->graphics().DrawPicture(icon.picture, 0, 0);
    return picture;
}

void drawIcon(QPainter& g, const PicturePtr& icon, int x, int y)
{
    if (icon)
        g.drawImage(x, y, icon->toQImage());
}

void line(QPainter& g, const QColor& pen, int x1, int y1, int x2, int y2)
{
    // Aliased and one pixel wide: every point of the line is one whole pixel.
    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(QPen(pen, 1));
    g.drawLine(x1, y1, x2, y2);
    // Gives the caller back its own pen and antialiasing setting.
    g.restore();
}

QColor darker(const QColor& color, int amount)
{
    // With an amount of 30, (10, 100, 200) becomes (0, 70, 170). The three-value constructor makes
    // the result opaque, whatever alpha the given colour had.
    return QColor(qMax(0, color.red() - amount), qMax(0, color.green() - amount),
                  qMax(0, color.blue() - amount));
}

} // namespace LDButtonLook
