#include "help/LDStripHTML.h"

#include <QHash>
#include <array>

namespace LDStripHTML {
namespace {

constexpr NameCase A = NameCase::AnyCase;
constexpr NameCase X = NameCase::Exact;

// The book's reference table, row by row as the help component has always decoded it.
// clang-format off
constexpr std::array<Reference, 78> kReferences{{
    {"&#34;", "&quot;", u'"', A},
    {"&#174;", "&reg;", u'\u00AE', A},
    {"&#169;", "&copy;", u'\u00A9', A},
    {"&#8482;", "&trade;", u'\u2122', A},
    {"&#163;", "&pound;", u'\u00A3', A},
    {"&#162;", "&cent;", u'\u00A2', A},
    {"&#8364;", "&euro;", u'\u20AC', A},
    {"&#176;", "&deg;", u'\u00B0', A},
    {"&#8722;", "&minus;", u'-', A},
    {"&#177;", "&plusmn;", u'\u00B1', A},
    {"&#8800;", "&ne;", u'\u2260', A},
    {"&#8734;", "&infin;", u'\u221E', A},
    {"&#181;", "&micro;", u'\u00B5', A},
    {"&#039;", "&apos;", u'\'', A},
    {"&#165;", "&yen;", u'\u00A5', A},
    {"&#8212;", "&mdash;", u'\u2013', A},
    {"&#192;", "&Agrave;", u'\u00C0', X},
    {"&#193;", "&Aacute;", u'\u00C1', X},
    {"&#194;", "&Acirc;", u'\u00C2', X},
    {"&#195;", "&Atilde;", u'\u00C3', X},
    {"&#196;", "&Auml;", u'\u00C4', X},
    {"&#197;", "&Aring;", u'\u00C5', X},
    {"&#224;", "&agrave;", u'\u00E0', X},
    {"&#225;", "&aacute;", u'\u00E1', X},
    {"&#226;", "&acirc;", u'\u00E2', X},
    {"&#227;", "&atilde;", u'\u00E3', X},
    {"&#228;", "&auml;", u'\u00E4', X},
    {"&#229;", "&aring;", u'\u00E5', X},
    {"&#199;", "&Ccedil;", u'\u00C7', X},
    {"&#231;", "&ccedil;", u'\u00E7', X},
    {"&#200;", "&Egrave;", u'\u00C8', X},
    {"&#201;", "&Eacute;", u'\u00C9', X},
    {"&#202;", "&Ecirc;", u'\u00CA', X},
    {"&#203;", "&Euml;", u'\u00CB', X},
    {"&#232;", "&egrave;", u'\u00E8', X},
    {"&#233;", "&eacute;", u'\u00E9', X},
    {"&#234;", "&ecirc;", u'\u00EA', X},
    {"&#235;", "&euml;", u'\u00EB', X},
    {"&#204;", "&Igrave;", u'\u00CC', X},
    {"&#205;", "&Iacute;", u'\u00CD', X},
    {"&#206;", "&Icirc;", u'\u00CE', X},
    {"&#207;", "&Iuml;", u'\u00CF', X},
    {"&#236;", "&igrave;", u'\u00EC', X},
    {"&#237;", "&iacute;", u'\u00ED', X},
    {"&#238;", "&icirc;", u'\u00EE', X},
    {"&#239;", "&iuml;", u'\u00EF', X},
    {"&#209;", "&Ntilde;", u'\u00D1', X},
    {"&#241;", "&ntilde;", u'\u00F1', X},
    {"&#210;", "&Ograve;", u'\u00D2', X},
    {"&#211;", "&Oacute;", u'\u00D3', X},
    {"&#212;", "&Ocirc;", u'\u00D4', X},
    {"&#213;", "&Otilde;", u'\u00D5', X},
    {"&#214;", "&Ouml;", u'\u00D6', X},
    {"&#242;", "&ograve;", u'\u00F2', X},
    {"&#243;", "&oacute;", u'\u00F3', X},
    {"&#244;", "&ocirc;", u'\u00F4', X},
    {"&#245;", "&otilde;", u'\u00F5', X},
    {"&#246;", "&ouml;", u'\u00F6', X},
    {"&#217;", "&Ugrave;", u'\u00D9', X},
    {"&#218;", "&Uacute;", u'\u00DA', X},
    {"&#219;", "&Ucirc;", u'\u00DB', X},
    {"&#220;", "&Uuml;", u'\u00DC', X},
    {"&#249;", "&ugrave;", u'\u00F9', X},
    {"&#250;", "&uacute;", u'\u00FA', X},
    {"&#251;", "&ucirc;", u'\u00FB', X},
    {"&#252;", "&uuml;", u'\u00FC', X},
    {"&#221;", "&Yacute;", u'\u00DD', X},
    {"&#376;", "&Yuml;", u'\u0178', X},
    {"&#253;", "&yacute;", u'\u00FD', X},
    {"&#255;", "&yuml;", u'\u00FF', X},
    {"&#223;", "&szlig;", u'\u00DF', A},
    {"&#161;", "&iexcl;", u'\u00A1', A},
    {"&#191;", "&iquest;", u'\u00BF', A},
    {"&#339;", "&oelig;", u'\u0153', X},
    {"&#338;", "&OElig;", u'\u0152', X},
    {"&#230;", "&aelig;", u'\u00E6', X},
    {"&#198;", "&AElig;", u'\u00C6', X},
    {"", "&amp;", u'&', A},
}};
// clang-format on

// The longest form of the table ("&plusmn;", "&iquest;"): a ";" further on ends no form.
constexpr qsizetype kLongestForm = 8;

// The table as two look-ups: forms found only as written, and forms found in any case (kept
// in small letters). A form's result replaces it once; what it gives is never read again, so
// one pass over the text decodes exactly what the rows applied one after another would.
struct Lookup {
    QHash<QString, QChar> exact;
    QHash<QString, QChar> anyCase;

    Lookup()
    {
        for (const Reference& row : kReferences) {
            if (row.numeric[0] != '\0')
                anyCase.insert(QString::fromLatin1(row.numeric), QChar(row.becomes));
            const QString named = QString::fromLatin1(row.named);
            if (row.namedCase == NameCase::Exact)
                exact.insert(named, QChar(row.becomes));
            else
                anyCase.insert(named.toLower(), QChar(row.becomes));
        }
    }

    const QChar* find(QStringView form) const
    {
        const auto e = exact.constFind(form.toString());
        if (e != exact.constEnd())
            return &e.value();
        const auto a = anyCase.constFind(form.toString().toLower());
        return a != anyCase.constEnd() ? &a.value() : nullptr;
    }
};

QString withoutHead(const QString& page)
{
    const qsizetype body = page.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    return body > 0 ? page.mid(body) : page;
}

QString withoutTags(const QString& text)
{
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('<'), from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char('>'), open + 1);
        // No ">" after this "<": none after any later one either, so the rest stays whole.
        if (close < 0)
            break;
        result += QStringView(text).mid(from, open - from);
        result += QLatin1Char(' ');
        from = close + 1;
    }
    result += QStringView(text).mid(from);
    return result;
}

QString decoded(const QString& text)
{
    static const Lookup lookup;
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    qsizetype amp = text.indexOf(QLatin1Char('&'));
    qsizetype semicolon = -1;
    while (amp >= 0) {
        // The nearest ";" after this "&"; the one found for an earlier "&" serves while it
        // lies further on, so a long run of "&" is read once.
        if (semicolon <= amp)
            semicolon = text.indexOf(QLatin1Char(';'), amp + 1);
        if (semicolon < 0)
            break;
        const QChar* becomes = semicolon - amp + 1 <= kLongestForm
                                   ? lookup.find(QStringView(text).mid(amp, semicolon - amp + 1))
                                   : nullptr;
        if (becomes != nullptr) {
            result += QStringView(text).mid(from, amp - from);
            result += *becomes;
            from = semicolon + 1;
            amp = text.indexOf(QLatin1Char('&'), from);
        } else {
            // Another "&" before the ";" may still begin a form.
            amp = text.indexOf(QLatin1Char('&'), amp + 1);
        }
    }
    result += QStringView(text).mid(from);
    return result;
}

} // namespace

std::span<const Reference> references()
{
    return kReferences;
}

QString StripHTML(const QString& page)
{
    return decoded(withoutTags(withoutHead(page)));
}

} // namespace LDStripHTML
