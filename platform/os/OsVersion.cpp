/*
 * Makes one line that names the distribution and the kernel. The text method reads an os-release
 * file, prettyName parses it into a table of unquoted fields and picks the display name, and
 * kernelText supplies the rest. An empty part drops out together with its separator, so without an
 * os-release file the kernel stands alone.
 */
#include "os/OsVersion.h"

#include "os/BoundedFile.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace os {

namespace {

// One value of an os-release line: shell-like, either bare or in single or double quotes,
// with backslash escapes inside double quotes and bare values.
QString unquote(const QByteArray& raw)
{
    const QByteArray value = raw.trimmed();
    // Backslashes are literal inside single quotes, so this returns before the escape loop below.
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        return QString::fromUtf8(value.mid(1, value.size() - 2));
    QByteArray body = value;
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        body = value.mid(1, value.size() - 2);
    QByteArray out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        // Drops the backslash and keeps the byte after it, even if that is another backslash. One
        // at the very end has nothing to escape and stays.
        if (body[i] == '\\' && i + 1 < body.size())
            ++i;
        out += body[i];
    }
    return QString::fromUtf8(out);
}

QHash<QByteArray, QString> parse(const QByteArray& osRelease)
{
    QHash<QByteArray, QString> fields;
    for (const QByteArray& rawLine : osRelease.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        const qsizetype equals = line.indexOf('=');
        // An equals position of -1 means there is no sign, and 0 means the key is empty.
        if (line.isEmpty() || line.startsWith('#') || equals <= 0)
            continue;
        // Only the first equals sign splits the line, so a value may contain more. When a key is
        // repeated, the last one wins.
        fields.insert(line.left(equals).trimmed(), unquote(line.mid(equals + 1)));
    }
    return fields;
}

QString kernelText(const KernelInfo& kernel)
{
    QStringList parts;
    for (const QString& part : {kernel.sysname, kernel.release, kernel.machine}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString OsVersion::prettyName(const QByteArray& osRelease)
{
    const QHash<QByteArray, QString> fields = parse(osRelease);
    const QString pretty = fields.value("PRETTY_NAME").trimmed();
    if (!pretty.isEmpty())
        return pretty;
    QStringList parts;
    const QString name = fields.value("NAME").trimmed();
    const QString version = fields.value("VERSION").trimmed();
    for (const QString& part : {name, version}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

QString OsVersion::text(const SystemSources& sources)
{
    // The distribution's file first; the vendor's copy where a system has only that one.
    QByteArray osRelease = BoundedFile::read(sources.path(QStringLiteral("etc/os-release")));
    // A missing, unreadable or empty file all read as empty, so each leads to the second path.
    if (osRelease.isEmpty())
        osRelease = BoundedFile::read(sources.path(QStringLiteral("usr/lib/os-release")));
    QStringList parts;
    for (const QString& part : {prettyName(osRelease), kernelText(sources.kernel)}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace os
