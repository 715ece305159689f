#pragma once
// The leading decimal number of a text, the way the framework reads numbers typed by people
// or stored in files: leading blanks are skipped, then an optional sign, digits, an optional
// point with more digits and an optional exponent. Whatever follows is ignored ("12px" is 12,
// "3.5.1" is 3.5). A text that does not start with a number reads as 0. The point is the
// decimal separator whatever the user's locale, so files read the same everywhere.

#include <QStringView>

namespace fw {

double leadingNumber(QStringView text);

} // namespace fw
