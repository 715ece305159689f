// The search of the help book without a window: which pages a query finds, in which order,
// and which files the full-text test never reads.

#include "help/LDFullTextSearch.h"

#include "ExampleHelpBook.h"
#include "help/LDBookLoader.h"

namespace {

// The example book's contents with more pages: a plain text, a file that is no page, a
// pipe and a file too large for the gate (both named as pages, both holding the word sought
// if they were read), the secret beside the book by a "../" path and by a link, an outside
// address, and a page listed twice.
QByteArray searchToc()
{
    QByteArray toc = kExampleToc;
    toc.replace("</helpbook>", R"(  <page name="Notes" source="notes.txt"/>
  <page name="Diagram" source="diagram.png"/>
  <page name="Pipe" source="pipe.html"/>
  <page name="Huge" source="huge.html"/>
  <page name="Up and out" source="../secret.html"/>
  <page name="Linked" source="linked.html"/>
  <page name="Web site" source="https://example.org/zebra"/>
  <page name="Box again" source="compare/settings/box.html"/>
</helpbook>)");
    return toc;
}

class LDFullTextSearchBook : public ExampleHelpBook {
public:
    void SetUp() override
    {
        ExampleHelpBook::SetUp();
        write(QStringLiteral("Help/Introduction.html"),
              "<html><head><title>Zebra title</title></head><body>Introduction to "
              "<b>Q</b>uorvex &amp; friends</body></html>");
        write(QStringLiteral("Help/compare/settings/box.html"),
              "<html><body><p title=\"giraffe\">The Zebra crossing box</p></body></html>");
        write(QStringLiteral("Help/notes.txt"), "giraffe notes <b>as written</b>");
        write(QStringLiteral("Help/diagram.png"), "giraffe in a file that is no page");
        makePipe(QStringLiteral("Help/pipe.html"));
        write(QStringLiteral("Help/huge.html"), "<html><body>giraffe");
        makeSparse(QStringLiteral("Help/huge.html"), fw::HTMLFileGate::kMaxFileBytes + 1);
        write(QStringLiteral("secret.html"), "<html><body>giraffe from outside</body></html>");
        link(QStringLiteral("Help/linked.html"), QStringLiteral("../secret.html"));
        toc = std::make_shared<fw::XmlDocument>();
        toc->LoadXml(searchToc());
        gate.setRoot(helpFolder->NativePath());
    }

    // The hits as "name <source>", joined.
    QString search(const QString& query, bool fullText) const
    {
        const LDFullTextSearch::Result found =
            LDFullTextSearch(helpFolder, gate, fullText).SearchTOC(toc, query);
        EXPECT_FALSE(found.problem.has_value());
        QStringList hits;
        for (const LDFullTextSearch::Hit& hit : found.hits) {
            EXPECT_EQ(hit.query, query);
            hits << hit.name + QStringLiteral(" <") + hit.source + QLatin1Char('>');
        }
        return hits.join(QStringLiteral(", "));
    }

    std::shared_ptr<fw::XmlDocument> toc;
    fw::HTMLFileGate gate;
};

struct SearchCase {
    const char* query;
    bool fullText;
    const char* hits;
};

TEST_F(LDFullTextSearchBook, AQueryFindsThePagesAsTheSearchTabListsThem)
{
    const SearchCase cases[] = {
        {"nothing like it", true, ""},
        // Names, keys and descriptions in any letter case, in the order of the book; a page
        // listed twice is two hits; chapters are no hits.
        {"PAGE BOX", false, "Page box <compare/settings/box.html>"},
        {"box", false,
         "Page box <compare/settings/box.html>, Box again <compare/settings/box.html>"},
        {"Start", false, "Introduction <Introduction.html>"},
        {"program DOES", false, "Introduction <Introduction.html>"},
        {"Comparing", true, ""},
        // An outside address is found by its name, never by what it names.
        {"web", true, "Web site <https://example.org/zebra>"},
        // The text only with full-text search on; the head and the tags are not searched, a
        // reference is decoded.
        {"crossing", false, ""},
        {"zebra", true,
         "Page box <compare/settings/box.html>, Box again <compare/settings/box.html>"},
        {"Quorvex", true, ""},
        {"& FRIENDS", true, "Introduction <Introduction.html>"},
        // A plain text as written. Not read: an attribute, a picture, a pipe, a file too large,
        // and the file beside the book by a path or a link.
        {"giraffe", true, "Notes <notes.txt>"},
        {"<b>as written", true, "Notes <notes.txt>"},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(search(QString::fromUtf8(c.query), c.fullText), QString::fromUtf8(c.hits));
    }
}

TEST_F(LDFullTextSearchBook, WithoutATableOfContentsNothingIsFoundAndTheLocationIsBlamed)
{
    const LDFullTextSearch::Result found =
        LDFullTextSearch(helpFolder, gate, true).SearchTOC(nullptr, QStringLiteral("box"));
    EXPECT_TRUE(found.hits.empty());
    EXPECT_EQ(found.problem, LDBookLoader::locationMessage(LDBookLoader::BookFile::TOC));
}

} // namespace
