#include "framework/controls/BevelButton.h"

#include <QIcon>
#include <QPixmap>

namespace fw {

BevelButton::BevelButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Checkable only so the style draws the pressed-in look for the value.
    setCheckable(true);
}

void BevelButton::setIcon(const std::shared_ptr<Picture>& picture)
{
    m_icon = picture;
    if (!picture) {
        QPushButton::setIcon(QIcon());
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(picture->toQImage());
    QIcon icon;
    // The same pixmap in every state: the style would otherwise grey or shift it while the
    // button is pressed in, and the owner chooses a picture for that look itself.
    icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    icon.addPixmap(pixmap, QIcon::Normal, QIcon::On);
    icon.addPixmap(pixmap, QIcon::Active, QIcon::Off);
    icon.addPixmap(pixmap, QIcon::Active, QIcon::On);
    QPushButton::setIcon(icon);
    setIconSize(pixmap.size());
}

} // namespace fw
