#include "framework/xml/XmlDocument.h"

#include "framework/files/IOException.h"
#include "framework/xml/XmlException.h"

#include <QFile>

namespace fw {

void XmlDocument::LoadXml(const std::shared_ptr<FolderItem>& file)
{
    if (!file)
        throw NilObjectException(QStringLiteral("XmlDocument.LoadXml: no file"));
    QFile in(file->NativePath());
    // QFile refuses to open a folder, so a folder named like the file lands here too.
    if (!in.open(QIODevice::ReadOnly))
        throw IOException(QStringLiteral("XmlDocument.LoadXml: cannot read %1: %2")
                              .arg(file->NativePath(), in.errorString()));
    const QByteArray text = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw IOException(QStringLiteral("XmlDocument.LoadXml: cannot read %1: %2")
                              .arg(file->NativePath(), in.errorString()));
    LoadXml(text);
}

void XmlDocument::LoadXml(const QByteArray& text)
{
    QDomDocument parsed;
    QString message;
    int line = 0;
    int column = 0;
    if (!parsed.setContent(text, &message, &line, &column)) {
        m_dom.clear();
        throw XmlException(message, line, column);
    }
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
