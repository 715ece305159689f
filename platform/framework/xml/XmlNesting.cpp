/*
 * Counts open elements token by token, so with a limit of 2 the scan stops at the start tag of a
 * third nested element.
 */
#include "framework/xml/XmlNesting.h"

#include <QXmlStreamReader>

namespace fw {

bool nestsDeeperThan(QXmlStreamReader& reader, int maxDepth)
{
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxDepth)
                return true;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace fw
