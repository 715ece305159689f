/*
 * Assembles a mailto address from fixed texts and a description of the system. systemInformation
 * produces the description, body frames it between dashed rules, and address percent-encodes
 * subject and body and joins them to the recipient. Nothing here opens the address; the two
 * notOpened texts are for a caller whose attempt to do so failed. The functions keep no state
 * between calls.
 */
#include "core/BugReportMail.h"

#include "framework/values/EndOfLine.h"
#include "os/HostDescription.h"
#include "os/OsVersion.h"

#include <QUrl>

namespace {

// A rule that frames each part of the body.
constexpr int kRuleLength = 79;

// Everything but the unreserved characters is encoded (UTF-8 first), which keeps the result
// a valid mailto address and decodes to exactly the text given.
QString encodeComponent(const QString& text)
{
    // The encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing. A space becomes
    // %20 and an ampersand %26.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

QString BugReportMail::systemInformation(const os::SystemSources& sources)
{
    return systemInformation(os::OsVersion::text(sources), os::HostDescription::text(sources));
}

QString BugReportMail::systemInformation(const QString& versionText, const QString& hostText)
{
    return QStringLiteral("OS Version: ") + versionText + fw::EndOfLine() + hostText;
}

QString BugReportMail::subject()
{
    return QStringLiteral("Quorvex Bug Report");
}

QString BugReportMail::body(const QString& systemInformation)
{
    const QString eol = fw::EndOfLine();
    const QString rule(kRuleLength, QLatin1Char('-'));
    QString text;
    text += QStringLiteral("Please describe your problem (including steps to reproduce) or enter "
                           "your comment or feature request:")
            + eol;
    // Three empty lines for the user's own text.
    text += rule + eol + eol + eol + eol;
    text += rule + eol;
    text += QStringLiteral("My system information:") + eol;
    text += rule + eol;
    // Added without a line end, so the closing rule starts on its own line only if the information
    // already ends with one.
    text += systemInformation;
    text += rule + eol + eol;
    text += QStringLiteral("Feel free to attach problematic PDFs (up to a total of ~15 MB) to "
                           "this email.")
            + eol;
    text += QStringLiteral("If you have larger files to send, let us know, and we'll send you "
                           "log-in instructions for our ftp server.")
            + eol + eol;
    text += QStringLiteral("Thanks so much for taking the time to complete this report.") + eol;
    text += QStringLiteral("We value your input.");
    return text;
}

QString BugReportMail::address(const QString& mailAddress, const QString& systemInformation)
{
    // mailAddress goes in unencoded, so it has to be valid in a mailto address as passed. The
    // field separators stay outside the encoding, which would otherwise turn them into ordinary
    // text.
    return QStringLiteral("mailto:") + mailAddress + QStringLiteral("?subject=")
           + encodeComponent(subject()) + QStringLiteral("&body=")
           + encodeComponent(body(systemInformation));
}

QString BugReportMail::notOpenedMessage()
{
    return QStringLiteral("No mail program could open the bug report.");
}

QString BugReportMail::notOpenedExplanation(const QString& mailAddress)
{
    return QStringLiteral("Please send your report or comment to %1.").arg(mailAddress);
}
