/*
 * Makes one hidden about window on demand and titles it for either of its two uses.
 */
#include "help/winAbout.h"

#include <QPointer>

namespace {
// Becomes null when the closed window is deleted, so instance() then makes a new one.
QPointer<winAbout> g_about;
}

winAbout* winAbout::instance()
{
    if (!g_about)
        g_about = new winAbout();
    return g_about;
}

winAbout* winAbout::existing()
{
    return g_about;
}

winAbout::winAbout() : fw::Window(QStringLiteral("winAbout"))
{
    // Shown only when asked for, not because start-up made it.
    setVisibleOnOpen(false);
}

void winAbout::doAbout()
{
    setTitle(QStringLiteral("About Quorvex"));
}

void winAbout::doStartup()
{
    setTitle(QStringLiteral("Welcome to Quorvex"));
}
