/*
 * Decides from its text alone what a reference leads to. Both entry points share the address and
 * script tests and treat whatever matches neither as a page path; classify, for list entries, adds
 * the "#" and blank tests. Script links have their code cut out and decoded on the way, while the
 * other forms keep their text.
 */
#include "help/LDSource.h"

#include <QStringList>

namespace {

const QString kScriptMarker = QStringLiteral("LDScript:");

bool isOutsideAddress(const QString& text)
{
    static const QStringList schemes = {QStringLiteral("http://"), QStringLiteral("https://"),
                                        QStringLiteral("mailto:")};
    for (const QString& scheme : schemes) {
        // Something must follow the scheme for the opener to have anything to open.
        if (text.size() > scheme.size() && text.startsWith(scheme, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool holdsBlank(const QString& text)
{
    for (const QChar c : text) {
        // Control characters count as blanks too, so a NUL or an escape character also bars an
        // address.
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

bool isScriptLink(const QString& text)
{
    return text.startsWith(kScriptMarker, Qt::CaseInsensitive);
}

LDSource scriptLink(const QString& text)
{
    const qsizetype begin = kScriptMarker.size();
    // The search starts behind the first marker: in "LDScript:a()LDScript:b()" begin is 9 and next
    // is 12, which leaves "a()".
    const qsizetype next = text.indexOf(kScriptMarker, begin, Qt::CaseInsensitive);
    const QString code = next < 0 ? text.mid(begin) : text.mid(begin, next - begin);
    return {LDSourceForm::ScriptLink, LDSource::decodeScriptCode(code)};
}

} // namespace

LDSource LDSource::classify(const QString& source)
{
    if (source.startsWith(QLatin1Char('#')))
        return {LDSourceForm::Ignored, source};
    // An address with a blank falls through to the later tests, so "mailto:a b" ends as a
    // PagePath.
    if (isOutsideAddress(source) && !holdsBlank(source))
        return {LDSourceForm::OutsideAddress, source};
    if (isScriptLink(source))
        return scriptLink(source);
    return {LDSourceForm::PagePath, source};
}

LDSource LDSource::classifyLink(const QString& href)
{
    if (isOutsideAddress(href))
        return {LDSourceForm::OutsideAddress, href};
    if (isScriptLink(href))
        return scriptLink(href);
    return {LDSourceForm::PagePath, href};
}

QString LDSource::decodeScriptCode(const QString& code)
{
    // For example, say('a%20b') becomes say("a b").
    QString decoded = code;
    decoded.replace(QStringLiteral("%20"), QStringLiteral(" "));
    decoded.replace(QStringLiteral("%26"), QStringLiteral("&"));
    decoded.replace(QLatin1Char('\''), QLatin1Char('"'));
    return decoded;
}
