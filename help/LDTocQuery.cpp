#include "help/LDTocQuery.h"

#include "help/LDPagePath.h"

#include <functional>

namespace LDTocQuery {
namespace {

const QString kPage = QStringLiteral("page");
const QString kSource = QStringLiteral("source");

// Visits every element below and including `root` in document order until `visit` answers
// true; returns the element it stopped at. Iterative, so however deep the chapters nest the
// walk needs no stack of its own.
QDomElement walk(const QDomElement& root, const std::function<bool(const QDomElement&)>& visit)
{
    QDomElement e = root;
    while (!e.isNull()) {
        if (visit(e))
            return e;
        QDomElement next = e.firstChildElement();
        // No children: the next sibling of this element or of the nearest ancestor that has
        // one, never climbing above the root.
        while (next.isNull() && e != root) {
            next = e.nextSiblingElement();
            e = e.parentNode().toElement();
        }
        e = next;
    }
    return {};
}

} // namespace

QList<QDomElement> allPages(const fw::XmlDocument& toc)
{
    QList<QDomElement> pages;
    walk(toc.DocumentElement(), [&](const QDomElement& e) {
        if (e.tagName() == kPage)
            pages.append(e);
        return false;
    });
    return pages;
}

QDomElement firstPageWithSource(const fw::XmlDocument& toc, const QString& relativePath)
{
    if (relativePath.isEmpty())
        return {};
    return walk(toc.DocumentElement(), [&](const QDomElement& e) {
        return e.tagName() == kPage && e.hasAttribute(kSource)
               && e.attribute(kSource) == relativePath;
    });
}

QDomElement entryOfShownFile(const fw::XmlDocument& toc,
                             const std::shared_ptr<fw::FolderItem>& helpFolder,
                             const std::shared_ptr<fw::FolderItem>& file)
{
    return firstPageWithSource(toc, LDPagePath::relativePathOf(helpFolder, file));
}

} // namespace LDTocQuery
