#pragma once
// An XML document parsed whole into memory: what the program's readers of XML files (the help
// book's contents and index) walk. The tree is Qt's DOM; readers take the root element and go
// from there. Main thread; the document owns its tree.
//
// Loading replaces what the document held. A text that is not well-formed raises
// XmlException and leaves the document empty, so a reader never sees half a document. Only
// well-formedness is checked: any root and any elements load. External entities are never
// fetched, and entity expansion is bounded by Qt's reader.
//
// Bounds, so that no file can freeze or exhaust the program: a file is read only when it is
// an ordinary file of at most kMaxFileBytes (16 MB; LimitedFile), and elements nested deeper
// than kMaxDepth (64 levels, the root element being the first) are refused as not
// well-formed while the text is scanned, before any tree is built.

#include "framework/files/FolderItem.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <memory>

namespace fw {

class XmlDocument {
public:
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr int kMaxDepth = 64;

    XmlDocument() = default;

    // Parses the file; its XML declaration decides the encoding. NilObjectException for a
    // null item, IOException when it cannot be read (missing, a folder, a device, a pipe, more
    // than `maxBytes`, no permission), XmlException when it is not well-formed or nests
    // deeper than kMaxDepth.
    void LoadXml(const std::shared_ptr<FolderItem>& file, qint64 maxBytes = kMaxFileBytes);
    // Parses the text; XmlException when it is not well-formed or nests deeper than
    // `maxDepth` levels.
    void LoadXml(const QByteArray& text, int maxDepth = kMaxDepth);

    // The root element; a null element while the document holds nothing.
    QDomElement DocumentElement() const;
    bool IsEmpty() const;

private:
    QDomDocument m_dom;
};

} // namespace fw
