#pragma once
// Globals of the help component: the help engine, where the next help window goes, and the
// two alerts every part of the help component reports its failures with. Main thread only.

#include <QString>
#include <memory>

class LumadocEngine;

namespace LumadocGlobals {

// The help engine; set by the application's Open event.
extern std::shared_ptr<LumadocEngine> Lumadoc;

// Left edge and width of the next help window, in pixels.
extern int LDHelpLeft;
extern int LDHelpWidth;

// The help component's error alert: a beep, then a modal caution alert "The Help System
// encounted a problem." with `text` as its explanation and one OK button. Returns when the
// user has dismissed it (a modal loop: other fibers may run meanwhile).
void LDError(const QString& text);

// The HTML view's error alert: as LDError, under "The Help System's HTML Viewer encounted a
// problem.", explaining "HTMLViewer.Error (<code>): <message>".
void LDViewerError(int code, const QString& message);

// Module initialisation and finalisation, run by the start-up sequence.
void initialize();
void finalize();

} // namespace LumadocGlobals
