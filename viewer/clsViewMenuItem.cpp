/*
 * Shows the entry's viewer when chosen, if it still exists and isn't closed, and reports the
 * choice unhandled.
 */
#include "viewer/clsViewMenuItem.h"

#include "viewer/winPDFviewer.h"

clsViewMenuItem::clsViewMenuItem(winPDFviewer* w, const QString& name)
    : fw::MenuItem(name), mMyWindow(w), mName(name)
{
}

bool clsViewMenuItem::Event_Action()
{
    winPDFviewer* w = mMyWindow;
    if (w != nullptr && !w->isClosed())
        w->Show();
    return false;
}
