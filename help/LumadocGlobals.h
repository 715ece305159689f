#pragma once
// Globals of the help component: the help engine and where the next help window goes.

#include <QString>
#include <memory>

class LumadocEngine;

namespace LumadocGlobals {

// The help engine; set by the application's Open event.
extern std::shared_ptr<LumadocEngine> Lumadoc;

// Left edge and width of the next help window, in pixels.
extern int LDHelpLeft;
extern int LDHelpWidth;

// The help system's alert: a beep, then a modal caution alert "The Help System encounted a
// problem." with `text` as its explanation. Returns when the user has dismissed it.
void LDError(const QString& text);

// Module initialisation and finalisation, run by the start-up sequence.
void initialize();
void finalize();

} // namespace LumadocGlobals
