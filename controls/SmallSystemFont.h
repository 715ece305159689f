#pragma once
// The small system font the shared controls write their labels and fields in. Sizes are in
// pixels, as the controls' layouts are: 11 unless a control asks for another, whatever the
// desktop's font size.

#include <QFont>
#include <QWidget>

inline QFont smallSystemFont(int pixelSize = 11)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

inline void useSmallSystemFont(QWidget* control, int pixelSize = 11)
{
    QFont font = control->font();
    font.setPixelSize(pixelSize);
    control->setFont(font);
}
