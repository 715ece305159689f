/*
 * Walks the book's listed pages and gathers those that match a query. SearchTOC tests the
 * attributes of a page first and turns to SearchPage when they miss and full-text search is on.
 * SearchPage takes the source through classification, path resolution and the page kind before it
 * reads the file through the gate. The two methods treat a std::exception differently: in
 * SearchTOC it ends the walk, in SearchPage it counts as a miss, so one unreadable file does not
 * stop the search.
 */
#include "help/LDFullTextSearch.h"

#include "framework/base/UnhandledException.h"
#include "framework/html/HTMLPageText.h"
#include "framework/threads/Yield.h"
#include "help/LDPageKind.h"
#include "help/LDPagePath.h"
#include "help/LDSource.h"
#include "help/LDStripHTML.h"
#include "help/LDTocFailure.h"
#include "help/LDTocQuery.h"

#include <utility>

LDFullTextSearch::LDFullTextSearch(std::shared_ptr<fw::FolderItem> helpFolder,
                                   fw::HTMLFileGate gate, bool useFullTextSearch)
    : m_helpFolder(std::move(helpFolder)), m_gate(std::move(gate)),
      m_useFullTextSearch(useFullTextSearch)
{
}

LDFullTextSearch::Result LDFullTextSearch::SearchTOC(std::shared_ptr<fw::XmlDocument> toc,
                                                     const QString& query) const
{
    Result result;
    try {
        // Thrown inside the try so that a missing document gets its message on the same route as a
        // document that fails while it is read.
        if (!toc)
            throw fw::NilObjectException(QStringLiteral("no table of contents"));
        const QList<QDomElement> pages = LDTocQuery::allPages(*toc);
        for (const QDomElement& page : pages) {
            const QString name = page.attribute(QStringLiteral("name"));
            const QString source = page.attribute(QStringLiteral("source"));
            const QString key = page.attribute(QStringLiteral("key"));
            const QString desc = page.attribute(QStringLiteral("desc"));
            // An empty query is contained in any string, so it makes every listed page a hit here.
            bool hit = name.contains(query, Qt::CaseInsensitive)
                       || key.contains(query, Qt::CaseInsensitive)
                       || desc.contains(query, Qt::CaseInsensitive);
            // The file is read only after the attributes have missed, which spares the disk for
            // pages already found.
            if (!hit && m_useFullTextSearch)
                hit = SearchPage(query, source);
            if (hit)
                result.hits.push_back({name, source, query});
            fw::yieldToOtherThreads();
        }
    } catch (const std::exception&) {
        // The walk ends; the hits found so far stay.
        result.problem =
            LDTocFailure::explanation(std::current_exception(), LDTocFailure::Reader::EntryWalk);
    }
    return result;
}

bool LDFullTextSearch::SearchPage(const QString& query, const QString& source) const
{
    try {
        const LDSource target = LDSource::classify(source);
        if (target.form != LDSourceForm::PagePath)
            return false;
        const LDPagePath::Resolution page = LDPagePath::resolve(m_helpFolder, target.text);
        // A folder can resolve as Found too, and one named like "a.html" would otherwise pass the
        // kind test below.
        if (page.outcome != LDPagePath::Outcome::Found || page.file->IsDirectory())
            return false;
        // Only what the view shows as text is searched: pages and plain texts.
        switch (pageKindOf(page.file->Name())) {
        case LDPageKind::Html: {
            const auto text = fw::HTMLPageText::read(m_gate, page.file->NativePath(),
                                                     fw::HTMLPageText::Form::Html);
            // Each tag becomes a blank before the comparison: "in<b>put" is searched as "in put",
            // which "input" does not match.
            return text && LDStripHTML::StripHTML(*text).contains(query, Qt::CaseInsensitive);
        }
        case LDPageKind::PlainText: {
            // Shown as written, so searched as written: no tags to strip, nothing to decode.
            const auto text = fw::HTMLPageText::read(m_gate, page.file->NativePath(),
                                                     fw::HTMLPageText::Form::PlainText);
            return text && text->contains(query, Qt::CaseInsensitive);
        }
        default:
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
}
