#pragma once
// The update-preferences window: whether and how often the program looks for updates.

#include "framework/app/Window.h"

class winSparklePrefs : public fw::Window {
    Q_OBJECT
public:
    // The single update-preferences window, made on first use.
    static winSparklePrefs* instance();

    // Lets the user set the update preferences and hands them to the updater.
    void doSparklePrefsUI();

private:
    winSparklePrefs();
};
