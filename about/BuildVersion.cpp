/*
 * Answers the build's QV_SHORT_VERSION macro, which must expand to a string literal.
 */
#include "about/BuildVersion.h"

QString buildShortVersion()
{
    return QStringLiteral(QV_SHORT_VERSION);
}
