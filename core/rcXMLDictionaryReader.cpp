// The reading half of the XML dictionary format. The text is read twice: a first pass only
// checks that it is well-formed and not nested too deeply, so that the second pass, which
// stores values as it meets them, can no longer fail halfway and leave the dictionary
// partly changed.

#include "core/rcXMLDictionary.h"

#include "core/rcXMLDictionaryStorage.h"
#include "framework/files/BinaryStream.h"
#include "framework/values/LeadingNumber.h"
#include "framework/xml/XmlNesting.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <optional>

namespace rcXMLDictionary {
namespace {

// The parser never fetches a DTD or an external entity: it has no resolver, so such a
// reference stays unexpanded. Entities declared inside the document are expanded within
// Qt's expansion limit, which refuses the "billion laughs" kind of file.
bool isWellFormed(const QByteArray& text)
{
    QXmlStreamReader xml(text);
    // The reader recurses once per container level; a limit keeps a hostile file from
    // exhausting the stack. A text without a root element is an error of the reader's.
    return !fw::nestsDeeperThan(xml, kMaxNestingDepth) && !xml.hasError();
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// The hexadecimal digits after a leading "#", up to the first other character.
quint32 leadingHexNumber(QStringView text)
{
    if (text.startsWith(QLatin1Char('#')))
        text = text.mid(1);
    quint32 value = 0;
    for (const QChar c : text) {
        const int digit = hexDigit(c);
        if (digit < 0)
            break;
        // Digits beyond a colour's six push out the highest ones instead of overflowing.
        value = (value << 4) | static_cast<quint32>(digit);
    }
    return value;
}

class Reader {
public:
    explicit Reader(const QByteArray& text) : m_xml(text) {}

    bool read(fw::Dictionary& dict)
    {
        if (!m_xml.readNextStartElement())
            return false;
        const double version =
            fw::leadingNumber(m_xml.attributes().value(QStringLiteral("version")));
        if (m_xml.name() == QLatin1String("plist")) {
            // Only the first element inside the root counts, and it must be the dict.
            if (!nextChildElement() || m_xml.name() != QLatin1String("dict") || version > 1.0)
                return false;
        } else if (version > 1.1) {
            return false;
        }
        ParseXML(Container{&dict, nullptr});
        return true;
    }

private:
    // Moves to the next child element of the current element; false at its end.
    bool nextChildElement()
    {
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::EndElement)
                return false;
        }
        return false;
    }

    // Reads the children of the current element into the container, up to its end tag.
    void ParseXML(const Container& container)
    {
        std::optional<fw::Variant> pendingKey;
        while (nextChildElement()) {
            if (!pendingKey && m_xml.name() == QLatin1String("key")) {
                pendingKey = fw::Variant(NodeContents());
                continue;
            }
            readValue(pendingKey, container);
            pendingKey.reset();
        }
    }

    // Reads the current element as a value and stores it; unknown elements (a second key in
    // a row among them) are skipped and store nothing.
    void readValue(const std::optional<fw::Variant>& key, const Container& container)
    {
        const QString name = m_xml.name().toString();
        if (name == QLatin1String("dict")) {
            // A dict merges into the dictionary already stored under its key, so a file that
            // names only some entries of a group leaves the others.
            std::shared_ptr<fw::Dictionary> dict;
            if (key)
                dict = StorageByKey(container, *key).DictionaryValue();
            if (!dict)
                dict = std::make_shared<fw::Dictionary>();
            ParseXML(Container{dict.get(), nullptr});
            StoreValue(key, fw::Variant(dict), container);
        } else if (name == QLatin1String("array")) {
            auto list = std::make_shared<fw::Collection>();
            ParseXML(Container{nullptr, list.get()});
            StoreValue(key, fw::Variant(list), container);
        } else if (const auto value = scalarValue(name)) {
            StoreValue(key, *value, container);
        } else {
            m_xml.skipCurrentElement();
        }
    }

    // The value of a non-container element, consuming it; nullopt for an unknown name.
    std::optional<fw::Variant> scalarValue(const QString& name)
    {
        if (name == QLatin1String("null") || name == QLatin1String("true")
            || name == QLatin1String("false")) {
            m_xml.skipCurrentElement();
            if (name == QLatin1String("null"))
                return fw::Variant();
            return fw::Variant(name == QLatin1String("true"));
        }
        if (name == QLatin1String("integer"))
            // Out-of-range numbers are clamped to the 32-bit range, fractions truncated.
            return fw::Variant(fw::Variant(fw::leadingNumber(NodeContents())).IntegerValue());
        if (name == QLatin1String("real"))
            return fw::Variant(fw::leadingNumber(NodeContents()));
        if (name == QLatin1String("date"))
            return fw::Variant(QDateTime::fromString(NodeContents(), Qt::ISODateWithMs));
        if (name == QLatin1String("string"))
            return fw::Variant(NodeContents());
        if (name == QLatin1String("color"))
            return fw::Variant::FromColor(leadingHexNumber(NodeContents()));
        if (name == QLatin1String("data")) {
            // Characters outside the Base64 alphabet (the layout's line ends and tabs, or
            // damage) are skipped by the decoder.
            const QByteArray saveInfo = QByteArray::fromBase64(NodeContents().toLatin1());
            return fw::Variant(fw::FolderItem::FromSaveInfo(saveInfo));
        }
        return std::nullopt;
    }

    // The content of the current element up to its end tag: text as it stands, any other
    // child (an element, a comment) as its XML.
    QString NodeContents()
    {
        QString content;
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::EndElement)
                break;
            if (token == QXmlStreamReader::Characters)
                content += m_xml.text();
            else
                content += serialisedNode();
        }
        return content;
    }

    // The current node as XML text; an element with everything inside it.
    QString serialisedNode()
    {
        QString markup;
        QXmlStreamWriter out(&markup);
        int depth = 0;
        do {
            out.writeCurrentToken(m_xml);
            if (m_xml.tokenType() == QXmlStreamReader::StartElement)
                ++depth;
            else if (m_xml.tokenType() == QXmlStreamReader::EndElement)
                --depth;
        } while (depth > 0 && !m_xml.atEnd() && m_xml.readNext() != QXmlStreamReader::Invalid);
        return markup;
    }

    QXmlStreamReader m_xml;
};

} // namespace

bool LoadXML(fw::Dictionary& dict, const QByteArray& text)
{
    if (text.isEmpty() || !isWellFormed(text))
        return false;
    return Reader(text).read(dict);
}

bool LoadXML(fw::Dictionary& dict, const std::shared_ptr<fw::FolderItem>& file)
{
    const auto stream = fw::BinaryStream::Open(file);
    if (!stream)
        return false;
    const qint64 length = stream->Length();
    if (length > kMaxFileBytes)
        return false;
    const QByteArray text = stream->Read(length);
    stream->Close();
    return LoadXML(dict, text);
}

} // namespace rcXMLDictionary
