#pragma once
// The small system font the shared controls write their labels and fields in: the
// application font at a smaller size (10 points unless a control asks for another).

#include <QFont>
#include <QWidget>

inline void useSmallSystemFont(QWidget* control, int pointSize = 10)
{
    QFont font = control->font();
    font.setPointSize(pointSize);
    control->setFont(font);
}
