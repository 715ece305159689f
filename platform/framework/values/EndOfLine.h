#pragma once
// The platform's end-of-line sequence. Texts the program assembles over several lines (log
// lines, the bug-report body, files it writes) join them with this, never with a literal.

#include <QString>

namespace fw {

inline QString EndOfLine()
{
    return QStringLiteral("\n");
}

} // namespace fw
