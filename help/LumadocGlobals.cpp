#include "help/LumadocGlobals.h"

#include "core/modGlobals.h"
#include "framework/seams/Seams.h"

namespace LumadocGlobals {

std::shared_ptr<LumadocEngine> Lumadoc;
int LDHelpLeft = 0;
int LDHelpWidth = 0;

namespace {

void alert(const QString& message, const QString& explanation)
{
    fw::seams().beep();
    modGlobals::doErrorAlert(message, explanation, nullptr, false);
}

} // namespace

void LDError(const QString& text)
{
    alert(QStringLiteral("The Help System encounted a problem."), text);
}

void LDViewerError(int code, const QString& message)
{
    alert(QStringLiteral("The Help System's HTML Viewer encounted a problem."),
          QStringLiteral("HTMLViewer.Error (%1): %2").arg(QString::number(code), message));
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
