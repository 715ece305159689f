#include "framework/xml/XmlDocument.h"

#include "framework/files/IOException.h"
#include "framework/files/LimitedFile.h"
#include "framework/xml/XmlException.h"
#include "framework/xml/XmlNesting.h"

#include <QXmlStreamReader>

namespace fw {
namespace {

QString whyUnread(LimitedFile::Outcome outcome)
{
    switch (outcome) {
    case LimitedFile::Outcome::Missing:
        return QStringLiteral("there is no such file");
    case LimitedFile::Outcome::Folder:
        return QStringLiteral("it is a folder");
    case LimitedFile::Outcome::NotAFile:
        return QStringLiteral("it is no ordinary file");
    case LimitedFile::Outcome::TooLarge:
        return QStringLiteral("it is too large");
    case LimitedFile::Outcome::Unreadable:
    case LimitedFile::Outcome::Read:
        break;
    }
    return QStringLiteral("it cannot be read");
}

// Raises XmlException at the first element nested deeper than `maxDepth`. Scanning is cheap
// and needs no memory of its own; building a tree of such a text (and tearing it down again)
// is what would take minutes and gigabytes. Other faults are left to the parser, which
// reports them in its own words.
void refuseDeepNesting(const QByteArray& text, int maxDepth)
{
    QXmlStreamReader scan(text);
    if (nestsDeeperThan(scan, maxDepth))
        throw XmlException(QStringLiteral("elements are nested more than %1 deep").arg(maxDepth),
                           static_cast<int>(scan.lineNumber()),
                           static_cast<int>(scan.columnNumber()));
}

} // namespace

void XmlDocument::LoadXml(const std::shared_ptr<FolderItem>& file, qint64 maxBytes)
{
    if (!file)
        throw NilObjectException(QStringLiteral("XmlDocument.LoadXml: no file"));
    const LimitedFile::Result read = LimitedFile::read(file->NativePath(), maxBytes);
    if (!read.ok())
        throw IOException(QStringLiteral("XmlDocument.LoadXml: cannot read %1: %2")
                              .arg(file->NativePath(), whyUnread(read.outcome)));
    LoadXml(read.bytes);
}

void XmlDocument::LoadXml(const QByteArray& text, int maxDepth)
{
    // Nothing of the earlier document is left behind a refusal.
    m_dom.clear();
    refuseDeepNesting(text, maxDepth);
    QDomDocument parsed;
    QString message;
    int line = 0;
    int column = 0;
    if (!parsed.setContent(text, &message, &line, &column))
        throw XmlException(message, line, column);
    m_dom = parsed;
}

QDomElement XmlDocument::DocumentElement() const
{
    return m_dom.documentElement();
}

bool XmlDocument::IsEmpty() const
{
    return m_dom.documentElement().isNull();
}

} // namespace fw
