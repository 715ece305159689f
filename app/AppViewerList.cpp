// The application object's list of viewer windows: creating a viewer with the settings of
// its list position, storing those settings, the viewers' View-menu entries and keeping the
// viewers in step while they are synchronised.

#include "app/App.h"

#include "app/AppMenus.h"
#include "core/PrefKeys.h"
#include "core/modGlobals.h"
#include "viewer/clsViewMenuItem.h"
#include "viewer/winPDFviewer.h"

namespace {

// Clears the flag however the copying ends.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};

const QString kViewMenu = QStringLiteral("ViewMenu");

} // namespace

void App::makeNewViewerWindow()
{
    const int index = static_cast<int>(theWindows.size());
    const auto& prefs = modGlobals::gThePrefs;
    winPDFviewer* w = nullptr;
    if (!theWindows.isEmpty() && mWindowsSynched) {
        // The new viewer takes the first viewer's size and view, not its stored geometry.
        w = new winPDFviewer(theWindows.first());
        theWindows.append(w);
    } else {
        w = new winPDFviewer(nullptr);
        theWindows.append(w);
        if (prefs)
            modGlobals::restoreWindowSizeAndPos(*w, PrefKeys::winViewer(index), false);
    }
    // Without a settings store the viewer shows PDF 1, as for a key never stored.
    const int display =
        prefs ? prefs->getPref(PrefKeys::winViewerDisplayPDF(index)).IntegerValue() : 0;
    w->setPDFbeingDisplayed(display);
    addViewMenuEntry(w, index);
}

void App::addViewMenuEntry(winPDFviewer* w, int index)
{
    // One entry per bar: an item lives in one menu only, and the window list must be there
    // whichever window is in front.
    const QString text = QStringLiteral("View ") + QString::number(index + 1);
    AppMenus::forEachItem(kViewMenu, [w, &text](fw::MenuItem& viewMenu) {
        viewMenu.Append(std::make_shared<clsViewMenuItem>(w, text));
    });
}

void App::closeWindow(winPDFviewer* w)
{
    theWindows.removeOne(w);
    if (activeWindow == w)
        activeWindow = nullptr;
    removeViewMenuEntries(w);
}

void App::removeViewMenuEntries(winPDFviewer* w)
{
    // By the window the entry belongs to: two viewers may carry the same title.
    AppMenus::forEachItem(kViewMenu, [w](fw::MenuItem& viewMenu) {
        for (int i = 0; i < viewMenu.Count(); ++i) {
            const auto entry = std::dynamic_pointer_cast<clsViewMenuItem>(viewMenu.Item(i));
            if (entry && entry->mMyWindow == w) {
                viewMenu.Remove(i);
                return;
            }
        }
    });
}

void App::saveWindowProps(winPDFviewer* w)
{
    const qsizetype index = theWindows.indexOf(w);
    if (index < 0 || !modGlobals::gThePrefs)
        return;
    const int i = static_cast<int>(index);
    modGlobals::saveWindowSizeAndPos(*w, PrefKeys::winViewer(i));
    modGlobals::gThePrefs->putPref(PrefKeys::winViewerDisplayPDF(i), w->mPDFBeingDisplayed);
}

void App::setSynch(bool flag, winPDFviewer* w)
{
    mWindowsSynched = flag;
    synchToMe(w);
}

void App::synchToMe(winPDFviewer* w)
{
    // One user action is copied once: the resizes made here come back as the other viewers'
    // own resize events, which must not copy them on again.
    if (m_synching)
        return;
    const FlagGuard guard(m_synching);
    // A snapshot: what a viewer does while it copies must not change the walk.
    const auto viewers = theWindows;
    for (winPDFviewer* other : viewers) {
        if (other != w)
            other->syncToWindow(w);
    }
}

void App::notifyRenderChange()
{
    const auto viewers = theWindows;
    for (winPDFviewer* w : viewers)
        w->renderChanged();
}

bool App::isActiveViewer(const QWidget* window) const
{
    return window != nullptr && activeWindow.data() == window;
}
