#pragma once
// Keys a control's key filter lets through untouched: a modifier pressed on its own types
// nothing and must not be refused.

#include <Qt>

namespace fw {

inline bool isModifierOnlyKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace fw
