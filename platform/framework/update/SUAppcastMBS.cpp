/*
 * Turns feed bytes into a list of releases and picks the newest. parse() walks the XML once as a
 * stream and hands each item element to readItem(), which gathers its fields and leaves the reader
 * on the item's end tag. Only then are incomplete items dropped, and the list is returned only if
 * the whole document proves well formed. All the functions share one reader, so each must consume
 * exactly the element it was given.
 */
#include "framework/update/SUAppcastMBS.h"

#include "framework/update/UpdateVersionCompare.h"

#include <QXmlStreamReader>

namespace fw {
namespace {

// Names are matched by their local part, so a feed that spells the update framework's
// namespace prefix differently (or forgets to declare it) still reads.
QStringView localName(QStringView qualified)
{
    // "sparkle:version" gives "version"; a name without a colon, such as "url", comes back whole.
    const qsizetype colon = qualified.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? qualified : qualified.mid(colon + 1);
}

bool isNamed(QStringView qualified, QLatin1StringView name)
{
    return localName(qualified).compare(name, Qt::CaseInsensitive) == 0;
}

struct ItemReading {
    SUAppcastItemMBS item;
    bool hasEnclosure = false;
    // Elements inside the item, used where the enclosure carries no attribute of its own.
    QString elementVersion;
    QString elementShortVersion;
};

// Overwrites only the fields whose attributes are present, so with several enclosures in an item
// the last one to give a value wins.
void readEnclosure(const QXmlStreamAttributes& attributes, ItemReading& reading)
{
    reading.hasEnclosure = true;
    for (const auto& attribute : attributes) {
        const QString value = attribute.value().toString().trimmed();
        const QStringView name = attribute.qualifiedName();
        if (isNamed(name, QLatin1StringView("url")))
            reading.item.fileURL = value;
        else if (isNamed(name, QLatin1StringView("version")))
            reading.item.versionString = value;
        else if (isNamed(name, QLatin1StringView("shortVersionString")))
            reading.item.displayVersionString = value;
        else if (isNamed(name, QLatin1StringView("dsaSignature")))
            reading.item.DSASignature = value;
    }
}

// Reads from just after <item> to its end tag.
ItemReading readItem(QXmlStreamReader& reader)
{
    ItemReading reading;
    // Ends at the item's own end tag or at an error. Each branch must read its child element to
    // the end, or the loop would take the child's end tag for the item's and stop early.
    while (reader.readNextStartElement()) {
        const QStringView name = reader.qualifiedName();
        if (isNamed(name, QLatin1StringView("enclosure"))) {
            readEnclosure(reader.attributes(), reading);
            reader.skipCurrentElement();
        } else if (isNamed(name, QLatin1StringView("title"))) {
            // Markup inside a title is read as its text. The other fields use the default mode,
            // where a child element is a reader error that makes parse() refuse the feed.
            reading.item.title =
                reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (isNamed(name, QLatin1StringView("link"))) {
            reading.item.infoURL = reader.readElementText().trimmed();
        } else if (isNamed(name, QLatin1StringView("version"))) {
            reading.elementVersion = reader.readElementText().trimmed();
        } else if (isNamed(name, QLatin1StringView("shortVersionString"))) {
            reading.elementShortVersion = reader.readElementText().trimmed();
        } else {
            reader.skipCurrentElement();
        }
    }
    // The enclosure's attributes win over the elements, wherever each stood in the item. The
    // version is settled first because it is the last resort for the display version: with only a
    // version of "120" given, both become "120".
    SUAppcastItemMBS& item = reading.item;
    if (item.versionString.isEmpty())
        item.versionString = reading.elementVersion;
    if (item.displayVersionString.isEmpty())
        item.displayVersionString = reading.elementShortVersion;
    if (item.displayVersionString.isEmpty())
        item.displayVersionString = item.versionString;
    return reading;
}

} // namespace

std::optional<SUAppcastMBS> SUAppcastMBS::parse(const QByteArray& feed, QString* error)
{
    const auto fail = [error](const QString& why) -> std::optional<SUAppcastMBS> {
        if (error != nullptr)
            *error = why;
        return std::nullopt;
    };
    QXmlStreamReader reader(feed);
    // With namespace processing on, an undeclared prefix would be an error; off, the prefix simply
    // stays part of the qualified name.
    reader.setNamespaceProcessing(false);
    if (!reader.readNextStartElement())
        return fail(reader.hasError() ? reader.errorString()
                                      : QStringLiteral("The feed is empty."));
    if (!isNamed(reader.qualifiedName(), QLatin1StringView("rss")))
        return fail(QStringLiteral("The feed is not an RSS document."));

    SUAppcastMBS appcast;
    // Items stand in the channel; anything else at any depth is passed over.
    int depth = 1;
    // The depth counts open elements, starting with the root. For rss, channel, item it goes 1, 2,
    // stays 2 across the item because readItem() consumes its end tag, then falls to 1 and 0.
    while (depth > 0 && !reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement) {
            if (isNamed(reader.qualifiedName(), QLatin1StringView("item"))) {
                const ItemReading reading = readItem(reader);
                if (reading.hasEnclosure && !reading.item.fileURL.isEmpty()
                    && !reading.item.versionString.isEmpty())
                    appcast.m_items.append(reading.item);
            } else {
                ++depth;
            }
        }
    }
    // Whatever follows the root must still be well formed.
    while (!reader.atEnd())
        reader.readNext();
    // A premature end is kept apart from other errors to get the plainer message below. Either way
    // the items already read are discarded.
    if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return fail(reader.errorString());
    if (reader.hasError() || depth > 0)
        return fail(QStringLiteral("The feed ends before its last element is closed."));
    return appcast;
}

std::optional<SUAppcastItemMBS> SUAppcastMBS::newestItem() const
{
    const SUAppcastItemMBS* newest = nullptr;
    for (const auto& item : m_items) {
        // Feed order does not matter, except that among equal versions the first one listed is
        // kept.
        if (newest == nullptr || compareVersions(item.versionString, newest->versionString) > 0)
            newest = &item;
    }
    if (newest == nullptr)
        return std::nullopt;
    return *newest;
}

} // namespace fw
