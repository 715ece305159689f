#include "help/LumadocEngine.h"

#include "help/LumadocGlobals.h"

LumadocEngine::LumadocEngine()
{
    // The first help window opens at the engine's own default place.
    LumadocGlobals::LDHelpLeft = 200;
    LumadocGlobals::LDHelpWidth = 1000;
}
