#pragma once
// Globals of the help component: the help engine, where the next help window goes, the two
// alerts every part of the help component reports its failures with, printing, and the hooks
// of the help window. Main thread only. Nothing here is written to the settings file.

#include <QString>
#include <memory>

class LumadocEngine;
class LumadocViewer;

namespace LumadocGlobals {

// The help engine; set by the application's Open event.
extern std::shared_ptr<LumadocEngine> Lumadoc;

// Place and size of the next help window, in pixels. The engine sets them to its defaults
// when it is made; a help window that has been shown writes its own when it closes and when
// it stops being the front window.
extern int LDHelpLeft;
extern int LDHelpTop;
extern int LDHelpWidth;
extern int LDHelpHeight;

// The help component's error alert: a beep, then a modal caution alert "The Help System
// encounted a problem." with `text` as its explanation and one OK button. Returns when the
// user has dismissed it (a modal loop: other fibers may run meanwhile).
void LDError(const QString& text);

// The HTML view's error alert: as LDError, under "The Help System's HTML Viewer encounted a
// problem.", explaining "HTMLViewer.Error (<code>): <message>".
void LDViewerError(int code, const QString& message);

// Shows the print dialog for the page of the help window whose Print button was pressed,
// standing alone (not attached to the window); the outcome is not reported. Nothing happens
// without a window.
void LDPrint(LumadocViewer* window);

// Notification hook that a help window calls when it closes; does nothing.
void LDClosed();

// The hook through which a new help window learns whether its HTML view is available;
// returns its argument.
bool LDViewerStatus(bool available);

// Module initialisation and finalisation, run by the start-up sequence.
void initialize();
void finalize();

} // namespace LumadocGlobals
