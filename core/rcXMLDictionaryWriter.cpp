// The writing half of the XML dictionary format: the document is streamed in one pass, with
// the whitespace of the layout (a line end and one tab per depth before every element, and
// before the end tag of every container) written where it belongs.

#include "core/rcXMLDictionary.h"

#include "core/rcXMLDictionaryStorage.h"
#include "framework/files/AtomicFileWrite.h"
#include "framework/values/EndOfLine.h"

#include <QXmlStreamWriter>
#include <cmath>
#include <unordered_set>

namespace rcXMLDictionary {
namespace {

// The DOCTYPE lines name the DTDs for other readers of the file; the reader never loads them.
const QString kPlistDoctype =
    QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">");
const QString kXmldictDoctype =
    QStringLiteral("<!DOCTYPE xmldict PUBLIC \"-//Tildesoft//DTD XMLDICT 1.1//EN\" "
                   "\"http://www.tildesoft.com/DTDs/XMLDict-1.1.dtd\">");

constexpr qsizetype kBase64LineLength = 45;

// The pattern "-#.0##############": a minus only for negative values, no leading zero in the
// integer part (0.15 is ".15"), a point whatever the locale, and one to fifteen fractional
// digits. QString::number never consults the locale.
QString formatReal(double value)
{
    QString text = QString::number(std::fabs(value), 'f', 15);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        qsizetype end = text.size();
        while (end > point + 2 && text[end - 1] == QLatin1Char('0'))
            --end;
        text.truncate(end);
        if (point == 1 && text.startsWith(QLatin1Char('0')))
            text.remove(0, 1);
    }
    if (value < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

class Writer {
public:
    Writer(QByteArray* out, bool plist) : m_xml(out), m_plist(plist) {}

    void writeDocument(const fw::Dictionary& dict)
    {
        m_xml.writeStartDocument();
        m_xml.writeCharacters(fw::EndOfLine());
        m_xml.writeDTD(m_plist ? kPlistDoctype : kXmldictDoctype);
        m_xml.writeCharacters(fw::EndOfLine());
        if (m_plist) {
            m_xml.writeStartElement(QStringLiteral("plist"));
            m_xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
            IndentNode(0);
            m_xml.writeStartElement(QStringLiteral("dict"));
            ParseStorage(&dict, StorageEntries(dict), 1);
            IndentNode(0);
            m_xml.writeEndElement();
        } else {
            m_xml.writeStartElement(QStringLiteral("xmldict"));
            m_xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
            ParseStorage(&dict, StorageEntries(dict), 1);
        }
        IndentNode(0);
        m_xml.writeEndElement();
        // The file ends with this line end alone: every element is closed by now, and
        // writeEndDocument would add a line end of its own.
        m_xml.writeCharacters(fw::EndOfLine());
    }

private:
    // The whitespace that puts the next element (or a container's end tag) on a line of its
    // own, indented by its depth.
    void IndentNode(int depth)
    {
        m_xml.writeCharacters(fw::EndOfLine() + QString(depth, QLatin1Char('\t')));
    }

    // Writes a container's entries at `depth`. A container met before in this export is
    // left empty: that ends cycles, and the same container stored twice is written once.
    void ParseStorage(const void* identity, const std::vector<StorageEntry>& entries, int depth)
    {
        if (!m_visited.insert(identity).second)
            return;
        for (const StorageEntry& entry : entries) {
            if (entry.key && !entry.key->IsNil()) {
                IndentNode(depth);
                m_xml.writeTextElement(QStringLiteral("key"), entry.key->StringValue());
            }
            writeValue(entry.value, depth);
        }
    }

    void writeValue(const fw::Variant& value, int depth)
    {
        IndentNode(depth);
        const QString unexpressible = m_plist ? QStringLiteral("false") : QStringLiteral("null");
        switch (value.Type()) {
        case fw::Variant::Kind::Integer:
            m_xml.writeTextElement(QStringLiteral("integer"),
                                   QString::number(value.IntegerValue()));
            return;
        case fw::Variant::Kind::Double:
            m_xml.writeTextElement(QStringLiteral("real"), formatReal(value.DoubleValue()));
            return;
        case fw::Variant::Kind::Date:
            m_xml.writeTextElement(QStringLiteral("date"),
                                   value.DateValue().toString(Qt::ISODateWithMs));
            return;
        case fw::Variant::Kind::String:
            m_xml.writeTextElement(QStringLiteral("string"), value.StringValue());
            return;
        case fw::Variant::Kind::Boolean:
            m_xml.writeEmptyElement(value.BooleanValue() ? QStringLiteral("true")
                                                         : QStringLiteral("false"));
            return;
        case fw::Variant::Kind::Color:
            if (m_plist)
                m_xml.writeEmptyElement(unexpressible);
            else
                m_xml.writeTextElement(QStringLiteral("color"),
                                       QLatin1Char('#') + QString::number(value.ColorValue(), 16));
            return;
        case fw::Variant::Kind::Dictionary: {
            const auto dict = value.DictionaryValue();
            m_xml.writeStartElement(QStringLiteral("dict"));
            ParseStorage(dict.get(), StorageEntries(*dict), depth + 1);
            break;
        }
        case fw::Variant::Kind::Collection: {
            const auto list = value.CollectionValue();
            m_xml.writeStartElement(QStringLiteral("array"));
            ParseStorage(list.get(), StorageEntries(*list), depth + 1);
            break;
        }
        case fw::Variant::Kind::FolderItem: {
            m_xml.writeStartElement(QStringLiteral("data"));
            const QByteArray encoded = value.FolderItemValue()->SaveInfo().toBase64();
            for (qsizetype at = 0; at < encoded.size(); at += kBase64LineLength) {
                IndentNode(depth);
                m_xml.writeCharacters(QString::fromLatin1(encoded.mid(at, kBase64LineLength)));
            }
            break;
        }
        default:
            // Nil, 64-bit integers and objects of other classes: neither form has an element.
            m_xml.writeEmptyElement(unexpressible);
            return;
        }
        // Containers close on a line of their own, under their start tag.
        IndentNode(depth);
        m_xml.writeEndElement();
    }

    QXmlStreamWriter m_xml;
    bool m_plist;
    std::unordered_set<const void*> m_visited;
};

} // namespace

QByteArray ExportXMLString(const fw::Dictionary& dict, bool plist)
{
    QByteArray out;
    Writer(&out, plist).writeDocument(dict);
    return out;
}

bool SaveXML(const fw::Dictionary& dict, const std::shared_ptr<fw::FolderItem>& file, bool plist)
{
    return fw::writeFileAtomically(file, ExportXMLString(dict, plist));
}

} // namespace rcXMLDictionary
