#pragma once
// The controller window: the program's main window. Closing it quits the program.

#include "framework/app/Window.h"

class winController : public fw::Window {
    Q_OBJECT
public:
    // The single controller window, made on first use.
    static winController* instance();
    // The window if it exists, without making it.
    static winController* existing();

protected:
    void Event_Close() override;

private:
    winController();
};
