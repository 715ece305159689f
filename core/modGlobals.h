#pragma once
// What many windows and the engine share: the two value structures, the settings store,
// the error alert, window-geometry persistence, selecting a popup row by its tag and the
// animated window resize. The accessors of the process-wide singletons live with what they
// make: thePDFManager in engine/clsPDFRasterizationManager.h, theUpdateManager in
// about/clsHSSUUpdater.h.
//
// Sources: modGlobals.cpp the error alert, popup rows by tag and the animated resize;
// modGlobalsWindowGeometry.cpp saving and restoring window geometry.

#include "core/pdfRasterizationParams.h"
#include "core/pdfViewParams.h"
#include "core/rcXMLPrefs.h"
#include "framework/app/Window.h"
#include "framework/controls/PopupMenu.h"

#include <QString>
#include <memory>

namespace modGlobals {

// The settings store. Null from program start until the application's Open event creates
// it; every user checks it before use.
extern std::shared_ptr<rcXMLPrefs> gThePrefs;

// True only while restoreWindowSizeAndPos applies stored values, so the Moved and Resized
// events that the restore itself causes do not store those values again.
extern bool windowRestoreInProcess;

// Shows a modal alert with one "OK" button: a sheet of `parent` when there is one, else
// application-modal. `fatal` only chooses the stop icon over the caution icon; ending the
// program afterwards is the caller's business.
void doErrorAlert(const QString& message, const QString& explanation, fw::Window* parent,
                  bool fatal);

// Moves (and unless keepSize sizes) the window to the geometry stored under the key prefix
// ("winMain" gives "winMainTop", "winMainLeft", "winMainWidth", "winMainHeight"), value by
// value, applying only stored values that keep the window reachable on the main screen. A key
// that is not stored leaves its coordinate as laid out. Never shows the window.
void restoreWindowSizeAndPos(fw::Window& w, const QString& prefix, bool keepSize);

// Stores the window's content-area geometry under the key prefix, in memory: Width and Height
// always, Top and Left only when they pass the same on-screen tests as the restore. Does
// nothing without a settings store or while a restore runs.
void saveWindowSizeAndPos(const fw::Window& w, const QString& prefix);

// Selects the first row whose tag equals the value (Variant equality; Nil tags never match),
// or no row (ListIndex -1).
void setPopupFromRowTag(fw::PopupMenu& popup, const fw::Variant& value);

// Resizes the window to width x height. The fourth argument is not used.
void xSmoothResize(fw::Window& w, int width, int height, int unused);

} // namespace modGlobals
