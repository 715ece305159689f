#pragma once
// Where the program sends people: the product's web site (Help > Quorvex Website...) and the
// support mail address of the bug-report mail. Kept here, and only here, so a release can set
// the real addresses without touching the commands that use them.

#include <QString>

namespace ProductAddresses {

// The product's home page on the maker's web site.
inline QString webSite()
{
    return QStringLiteral("https://www.example.com/quorvex/");
}

// The address bug reports and comments go to (no "mailto:").
inline QString supportMail()
{
    return QStringLiteral("support@example.com");
}

} // namespace ProductAddresses
