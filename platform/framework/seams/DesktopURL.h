#pragma once
// What the program hands the desktop when it opens a URL: the default openURL seam passes
// every address through desktopURL(), so the help window's links, the about box's link and
// the bug-report mail all meet the same rule.
//
// A web address, or anything else that is not a mailto address, passes unchanged. A mailto
// address keeps its recipients and only the fields a mail client fills a new message from:
// to, cc, bcc, subject and body (names compared without regard to case or percent-encoding,
// fields kept as written). Every other field is dropped, above all attach= and attachment=,
// with which a page could make the mail client attach a file of the user's to the message;
// so is a fragment. Fields may be separated by "&" or by a further "?". Pure; any thread.

#include <QString>

namespace fw {

QString desktopURL(const QString& url);

} // namespace fw
