// LumadocEngine: running the code of the help book's script links.

#include "help/LumadocEngine.h"

#include "help/LDScripter.h"

void LumadocEngine::RunScript(const QString& code)
{
    // The script gets no context object: the sandbox keeps everything of the program out of
    // its reach.
    LDScripter scripter;
    scripter.Source = code;
    scripter.Run();
}
