#include "help/LumadocGlobals.h"

#include "framework/seams/Seams.h"

namespace LumadocGlobals {

std::shared_ptr<LumadocEngine> Lumadoc;
int LDHelpLeft = 0;
int LDHelpWidth = 0;

void LDError(const QString& text)
{
    fw::MessageDialogRequest request;
    request.icon = fw::MessageIcon::Caution;
    request.message = QStringLiteral("The Help System encounted a problem.");
    request.explanation = text;
    fw::seams().beep();
    fw::seams().messageDialog(request);
}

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
