#include "framework/values/LeadingNumber.h"

namespace fw {
namespace {

bool isDigitAt(QStringView text, qsizetype i)
{
    return i < text.size() && text[i] >= u'0' && text[i] <= u'9';
}

qsizetype skipDigits(QStringView text, qsizetype i)
{
    while (isDigitAt(text, i))
        ++i;
    return i;
}

bool isSignAt(QStringView text, qsizetype i)
{
    return i < text.size() && (text[i] == u'+' || text[i] == u'-');
}

} // namespace

double leadingNumber(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;

    qsizetype end = start;
    if (isSignAt(text, end))
        ++end;
    const qsizetype integerStart = end;
    end = skipDigits(text, end);
    bool haveDigits = end > integerStart;
    if (end < text.size() && text[end] == u'.' && isDigitAt(text, end + 1)) {
        end = skipDigits(text, end + 1);
        haveDigits = true;
    }
    if (!haveDigits)
        return 0.0;

    // An exponent counts only when digits follow it; "2e" is 2 followed by a letter.
    if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
        qsizetype exponent = end + 1;
        if (isSignAt(text, exponent))
            ++exponent;
        if (isDigitAt(text, exponent))
            end = skipDigits(text, exponent);
    }

    // Too large a number reads as an infinity, which the integer conversions clamp.
    return text.mid(start, end - start).toDouble();
}

} // namespace fw
