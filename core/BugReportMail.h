#pragma once
// The bug-report mail of Help > Email Bug Report/Comment...: a mailto address that opens a
// new message to support with a fixed subject and a body the user fills in, which already
// carries a description of the user's system.

#include "os/SystemSources.h"

#include <QString>

class BugReportMail {
public:
    // "OS Version: " + the system's version text + end of line + the host description,
    // which is appended as it is.
    static QString systemInformation(const os::SystemSources& sources);
    static QString systemInformation(const QString& versionText, const QString& hostText);

    static QString subject();
    // The body with the system information in its place.
    static QString body(const QString& systemInformation);

    // "mailto:<address>?subject=<subject>&body=<body>", subject and body percent-encoded as
    // URL components, so that neither the host description nor anything else in them can end
    // a field or start another.
    static QString address(const QString& mailAddress, const QString& systemInformation);

    // The alert when the desktop opened no new message: what failed, and where to write
    // instead (the address named in full, so it can be copied into any mail program).
    static QString notOpenedMessage();
    static QString notOpenedExplanation(const QString& mailAddress);
};
