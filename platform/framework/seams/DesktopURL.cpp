#include "framework/seams/DesktopURL.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace fw {
namespace {

const QLatin1StringView kMailto("mailto:");

bool isMessageField(const QString& field)
{
    static const QStringList kKept = {QStringLiteral("to"), QStringLiteral("cc"),
                                      QStringLiteral("bcc"), QStringLiteral("subject"),
                                      QStringLiteral("body")};
    const QString name = QUrl::fromPercentEncoding(field.section(QLatin1Char('='), 0, 0).toUtf8());
    return kKept.contains(name, Qt::CaseInsensitive);
}

} // namespace

QString desktopURL(const QString& url)
{
    const QString text = url.trimmed();
    if (!text.startsWith(kMailto, Qt::CaseInsensitive))
        return url;
    QString rest = text.mid(kMailto.size());
    // A fragment is no part of a message, and some clients would read fields from it.
    if (const qsizetype hash = rest.indexOf(QLatin1Char('#')); hash >= 0)
        rest.truncate(hash);
    const qsizetype question = rest.indexOf(QLatin1Char('?'));
    QString kept = kMailto + (question < 0 ? rest : rest.left(question));
    if (question < 0)
        return kept;
    // Clients differ on whether a second "?" starts a field: taken as one, nothing can slip
    // past the check inside another field's value.
    static const QRegularExpression kSeparator(QStringLiteral("[?&]"));
    QStringList fields;
    for (const QString& field : rest.mid(question + 1).split(kSeparator, Qt::SkipEmptyParts)) {
        if (isMessageField(field))
            fields << field;
    }
    if (!fields.isEmpty())
        kept += QLatin1Char('?') + fields.join(QLatin1Char('&'));
    return kept;
}

} // namespace fw
