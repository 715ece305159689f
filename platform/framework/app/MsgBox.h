#pragma once
// The framework's plain message box: one line of text and an "OK" button, no icon, modal to
// the whole application. Returns when the user has dismissed it.

#include <QString>

namespace fw {

void MsgBox(const QString& message);

} // namespace fw
