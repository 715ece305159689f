#include "help/winSparklePrefs.h"

#include <QPointer>

namespace {
QPointer<winSparklePrefs> g_sparklePrefs;
}

winSparklePrefs* winSparklePrefs::instance()
{
    if (!g_sparklePrefs)
        g_sparklePrefs = new winSparklePrefs();
    return g_sparklePrefs;
}

winSparklePrefs::winSparklePrefs() : fw::Window(QStringLiteral("winSparklePrefs"))
{
    // Shown only when asked for.
    setVisibleOnOpen(false);
}

void winSparklePrefs::doSparklePrefsUI()
{
    // There is no update service on this platform yet, so there are no preferences to set.
}
