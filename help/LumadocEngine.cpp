#include "help/LumadocEngine.h"

#include "help/LumadocGlobals.h"

LumadocEngine::LumadocEngine()
{
    // The first help window opens at the engine's own default place.
    LumadocGlobals::LDHelpLeft = 200;
    LumadocGlobals::LDHelpWidth = 1000;
}

void LumadocEngine::Run(const std::shared_ptr<fw::FolderItem>& /*page*/)
{
    // The help windows come with the help book; until then there is nothing to open.
}
