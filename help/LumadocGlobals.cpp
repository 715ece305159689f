/*
 * Defines the help component's shared variables and sends its failure texts through one private
 * alert routine. The place set by initialize is replaced by the engine's constructor, so
 * initialize has to run before the engine is made or it would undo the engine's defaults.
 */
#include "help/LumadocGlobals.h"

#include "core/modGlobals.h"
#include "framework/html/HTMLViewer.h"
#include "framework/seams/Seams.h"
#include "help/LumadocViewer.h"

namespace LumadocGlobals {

std::shared_ptr<LumadocEngine> Lumadoc;
int LDHelpLeft = 0;
int LDHelpTop = 0;
int LDHelpWidth = 0;
int LDHelpHeight = 0;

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
    // Both values go into a single arg call, so a "%1" or "%2" inside the message itself is not
    // replaced.
    alert(QStringLiteral("The Help System's HTML Viewer encounted a problem."),
          QStringLiteral("HTMLViewer.Error (%1): %2").arg(QString::number(code), message));
}

void LDPrint(LumadocViewer* window)
{
    if (window != nullptr)
        window->HelpView->PrintDialogMBS(nullptr, nullptr);
}

void LDClosed() {}

bool LDViewerStatus(bool available)
{
    return available;
}

void initialize()
{
    LDHelpLeft = 75;
    LDHelpTop = 0;
    LDHelpWidth = 300;
    LDHelpHeight = 0;
}

void finalize()
{
    Lumadoc.reset();
}

} // namespace LumadocGlobals
