#pragma once
// The about window, which also serves as the start-up splash.

#include "framework/app/Window.h"

class winAbout : public fw::Window {
    Q_OBJECT
public:
    // The single about window, made on first use.
    static winAbout* instance();
    // The window if it exists, without making it.
    static winAbout* existing();

    // The about box, titled "About Quorvex".
    void doAbout();
    // The start-up splash, titled "Welcome to Quorvex". Returns without waiting: the splash
    // must never hold up start-up.
    void doStartup();

private:
    winAbout();
};
