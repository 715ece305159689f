/*
 * Builds a request with a single OK button and hands it to the seams' message dialog.
 */
#include "framework/app/MsgBox.h"

#include "framework/seams/Seams.h"

namespace fw {

void MsgBox(const QString& message)
{
    MessageDialogRequest request;
    request.icon = MessageIcon::None;
    request.message = message;
    request.buttons = {QStringLiteral("OK")};
    seams().messageDialog(request);
}

} // namespace fw
