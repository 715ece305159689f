#include "help/LumadocGlobals.h"

namespace LumadocGlobals {

std::shared_ptr<LumadocEngine> Lumadoc;
int LDHelpLeft = 0;
int LDHelpWidth = 0;

void initialize()
{
    LDHelpLeft = 75;
    LDHelpWidth = 300;
}

void finalize()
{
    Lumadoc.reset();
}

} // namespace LumadocGlobals
