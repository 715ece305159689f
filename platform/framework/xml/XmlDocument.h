#pragma once
// An XML document parsed whole into memory: what the program's readers of XML files (the help
// book's contents and index) walk. The tree is Qt's DOM; readers take the root element and go
// from there. Main thread; the document owns its tree.
//
// Loading replaces what the document held. A text that is not well-formed raises
// XmlException and leaves the document empty, so a reader never sees half a document. Only
// well-formedness is checked: any root and any elements load. External entities are never
// fetched, and entity expansion is bounded by Qt's reader.

#include "framework/files/FolderItem.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <memory>

namespace fw {

class XmlDocument {
public:
    XmlDocument() = default;

    // Parses the file; its XML declaration decides the encoding. NilObjectException for a
    // null item, IOException when it cannot be read (missing, a folder, no permission),
    // XmlException when it is not well-formed.
    void LoadXml(const std::shared_ptr<FolderItem>& file);
    // Parses the text; XmlException when it is not well-formed.
    void LoadXml(const QByteArray& text);

    // The root element; a null element while the document holds nothing.
    QDomElement DocumentElement() const;
    bool IsEmpty() const;

private:
    QDomDocument m_dom;
};

} // namespace fw
