#pragma once
// Where the program sends people and what it says about its maker: the product's web site
// (Help > Quorvex Website..., the about box's link), the support mail address of the
// bug-report mail, the update feed, and the about box's copyright and rights lines. Kept
// here, and only here, so a release can set the real ones without touching their users.
// Only the update feed comes from the build (ProductAddresses.cpp): a placeholder feed would
// send every copy of the program to a host that is not ours.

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

// The update feed (an RSS appcast): the address the build was given with
// `cmake -DQV_UPDATE_FEED=<https address>`, or empty when it was given none (the default), and
// such a build never looks for updates. Fixed at build time: nothing a user's file can change
// decides where the program looks for updates.
QString updateFeed();

// The about box's copyright line and rights line.
inline QString copyrightNotice()
{
    return QStringLiteral("Copyright \u00A9 2006-2026");
}

inline QString rightsNotice()
{
    return QStringLiteral("All rights reserved.");
}

} // namespace ProductAddresses
