#pragma once
// A viewer's entry in the View menu: choosing it brings that viewer to the front.

#include "framework/menus/MenuItem.h"

#include <QPointer>
#include <QString>

class winPDFviewer;

class clsViewMenuItem : public fw::MenuItem {
public:
    clsViewMenuItem(winPDFviewer* w, const QString& name);

    // Guarded: an entry can outlive its viewer for a moment, and choosing it then does nothing.
    QPointer<winPDFviewer> mMyWindow;
    QString mName;

protected:
    // Shows the viewer; the choice still goes on to the handlers (not handled here).
    bool Event_Action() override;
};
