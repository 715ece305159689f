// Window geometry in the settings store. Save and restore judge Top and Left by the same
// tests, so a position that is not restored is never stored either: Top must keep the title
// bar below the screen's top edge and 250 pixels above its bottom, Left must keep at least
// 251 pixels of the window on the main screen horizontally. Only the main screen is
// consulted, also for a window on another screen.

#include "core/modGlobals.h"

#include "core/PrefKeys.h"
#include "framework/seams/Seams.h"

namespace modGlobals {
namespace {

constexpr int kMinTop = 10;        // exclusive
constexpr int kBottomMargin = 250; // Top must stay below screen height - this
constexpr int kMinVisible = 251;   // pixels of the window's width on the screen

bool topPasses(int top, const QRect& screen)
{
    return kMinTop < top && top < screen.height() - kBottomMargin;
}

bool leftPasses(int left, int width, const QRect& screen)
{
    return left + width >= kMinVisible && screen.width() - left >= kMinVisible;
}

// The content area in global coordinates is the framework window's Top, Left, Width and
// Height; setting one keeps the other three.
void setTop(fw::Window& w, int top)
{
    QRect bounds = w.geometry();
    bounds.moveTop(top);
    w.setGeometry(bounds);
}

void setLeft(fw::Window& w, int left)
{
    QRect bounds = w.geometry();
    bounds.moveLeft(left);
    w.setGeometry(bounds);
}

// Clears the flag however the restore ends.
class RestoreInProcess {
public:
    RestoreInProcess() { windowRestoreInProcess = true; }
    ~RestoreInProcess() { windowRestoreInProcess = false; }
    RestoreInProcess(const RestoreInProcess&) = delete;
    RestoreInProcess& operator=(const RestoreInProcess&) = delete;
};

} // namespace

void restoreWindowSizeAndPos(fw::Window& w, const QString& prefix, bool keepSize)
{
    if (!w.isVisible())
        w.hide();
    if (!gThePrefs)
        return;
    const RestoreInProcess guard;
    const QRect screen = fw::seams().mainScreenBounds();
    // A key that was never stored reads as 0, which would pass the Left test and move the
    // window to the screen's left edge: only stored values are applied.
    const auto stored = [&](const QString& suffix, int& value) {
        if (!gThePrefs->hasPref(prefix + suffix))
            return false;
        value = gThePrefs->getPref(prefix + suffix).IntegerValue();
        return true;
    };

    // The order matters: the Left test uses the width as just restored.
    int value = 0;
    if (stored(PrefKeys::Top, value) && topPasses(value, screen))
        setTop(w, value);
    if (stored(PrefKeys::Width, value) && value != 0 && !keepSize)
        w.resize(value, w.height());
    if (stored(PrefKeys::Left, value) && leftPasses(value, w.width(), screen))
        setLeft(w, value);
    if (stored(PrefKeys::Height, value) && value != 0 && !keepSize)
        w.resize(w.width(), value);
}

void saveWindowSizeAndPos(const fw::Window& w, const QString& prefix)
{
    if (!gThePrefs || windowRestoreInProcess)
        return;
    const QRect screen = fw::seams().mainScreenBounds();
    const QRect bounds = w.geometry();
    if (topPasses(bounds.top(), screen))
        gThePrefs->putPref(prefix + PrefKeys::Top, bounds.top());
    if (leftPasses(bounds.left(), bounds.width(), screen))
        gThePrefs->putPref(prefix + PrefKeys::Left, bounds.left());
    gThePrefs->putPref(prefix + PrefKeys::Width, bounds.width());
    gThePrefs->putPref(prefix + PrefKeys::Height, bounds.height());
}

} // namespace modGlobals
