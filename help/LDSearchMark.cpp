/*
 * Turns a search text into a literal, case-blind pattern and leaves it with the view, together
 * with the mark's format, for the next page.
 */
#include "help/LDSearchMark.h"

#include "framework/html/HTMLViewer.h"

#include <QColor>
#include <QFont>
#include <QRegularExpression>
#include <QTextCharFormat>

namespace LDSearchMark {

QString ConvertSafeText(const QString& text)
{
    // "a.b" becomes "a\.b", so "axb" is not marked.
    return QRegularExpression::escape(text);
}

bool markOnNextPage(fw::HTMLViewer& view, const QString& searchText)
{
    const QRegularExpression pattern(ConvertSafeText(searchText),
                                     QRegularExpression::CaseInsensitiveOption);
    if (!pattern.isValid())
        return false;
    QTextCharFormat mark;
    mark.setFontWeight(QFont::Bold);
    mark.setBackground(QColor(0xFF, 0xFF, 0x66));
    view.HighlightOnNextPage(pattern, mark);
    return true;
}

} // namespace LDSearchMark
