#include "core/modGlobals.h"

#include "framework/seams/Seams.h"

namespace modGlobals {

std::shared_ptr<rcXMLPrefs> gThePrefs;
bool windowRestoreInProcess = false;

void doErrorAlert(const QString& message, const QString& explanation, fw::Window* parent,
                  bool fatal)
{
    fw::MessageDialogRequest request;
    request.icon = fatal ? fw::MessageIcon::Stop : fw::MessageIcon::Caution;
    request.message = message;
    request.explanation = explanation;
    request.buttons = {QStringLiteral("OK")};
    request.parent = parent;
    // Only one button: which one dismissed the alert tells nothing.
    fw::seams().messageDialog(request);
}

void setPopupFromRowTag(fw::PopupMenu& popup, const fw::Variant& value)
{
    for (int row = 0; row < popup.ListCount(); ++row) {
        const fw::Variant tag = popup.RowTag(row);
        if (!tag.IsNil() && tag == value) {
            popup.setListIndex(row);
            return;
        }
    }
    popup.setListIndex(-1);
}

void xSmoothResize(fw::Window& w, int width, int height, int /*unused*/)
{
    // An immediate resize ends where the animation would.
    w.resize(width, height);
}

} // namespace modGlobals
