/*
 * Checks the lookups over a help book's contents document: the listing of its page elements, the
 * search for a page by its source, and the search for the entry of a file in the help folder. Each
 * test parses the sample text it needs and mostly compares the elements found by their name
 * attribute. The last test also needs a help folder on disk, which its fixture supplies, because
 * there the lookup starts from a file instead of a source text.
 */
#include "help/LDTocQuery.h"

#include "ExampleHelpBook.h"

namespace {

std::shared_ptr<fw::XmlDocument> parse(const QByteArray& text)
{
    auto doc = std::make_shared<fw::XmlDocument>();
    doc->LoadXml(text);
    return doc;
}

// An element without the attribute adds an empty string, so the result keeps one entry per
// element, in the same order.
QStringList namesOf(const QList<QDomElement>& elements)
{
    QStringList names;
    for (const auto& e : elements)
        names << e.attribute(QStringLiteral("name"));
    return names;
}

// Pages beyond the example's: a duplicate source, an apostrophe and query-like characters in a
// source, a page outside any chapter's element, a page without a source, a name that differs
// only in case.
const QByteArray kTrickyToc = R"(<helpbook>
  <page name="First" source="twice.html"/>
  <chapter name="C"><page name="Second" source="twice.html"/></chapter>
  <page name="Apostrophe" source="it's.html"/>
  <page name="Brackets" source="a']|//page[@source='b.html"/>
  <other><page name="Hidden" source="hidden.html"/></other>
  <page name="No source"/>
  <Page name="Capital" source="capital.html"/>
  <page name="Lower" source="Capital.html"/>
</helpbook>)";

} // namespace

TEST(LDTocQuery, AllPagesListsEveryPageElementAtAnyDepthInDocumentOrder)
{
    EXPECT_EQ(namesOf(LDTocQuery::allPages(*parse(kExampleToc))),
              (QStringList{"Introduction", "Opening documents", "Page box", "Run a tool"}));
    // Second and Hidden are listed although they sit inside other elements. Capital is left out
    // because XML names are case-sensitive, so its Page tag is not a page.
    EXPECT_EQ(
        namesOf(LDTocQuery::allPages(*parse(kTrickyToc))),
        (QStringList{"First", "Second", "Apostrophe", "Brackets", "Hidden", "No source", "Lower"}));
    EXPECT_TRUE(LDTocQuery::allPages(fw::XmlDocument()).isEmpty());
}

TEST(LDTocQuery, FirstPageWithSourceComparesTheAttributeExactly)
{
    const auto example = parse(kExampleToc);
    const auto tricky = parse(kTrickyToc);
    // The table holds plain pointers, so the two documents above must live until the loop ends.
    // The path with quotes and brackets has to be compared as plain text: it finds Brackets, while
    // its tail, b.html, finds nothing.
    struct Case {
        const fw::XmlDocument* toc;
        const char* path;
        const char* name; // "" for no entry
    };
    // clang-format off
    const Case cases[] = {
        {example.get(), "compare/settings/box.html",     "Page box"},
        {example.get(), "Introduction.html",             "Introduction"},
        {example.get(), "compare/open.html#part",        ""},
        {example.get(), "COMPARE/OPEN.HTML",             ""},
        {example.get(), "",                              ""},
        {tricky.get(),  "twice.html",                    "First"},
        {tricky.get(),  "it's.html",                     "Apostrophe"},
        {tricky.get(),  "a']|//page[@source='b.html",    "Brackets"},
        {tricky.get(),  "b.html",                        ""},
        {tricky.get(),  "hidden.html",                   "Hidden"},
        {tricky.get(),  "capital.html",                  ""},
        {tricky.get(),  "Capital.html",                  "Lower"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QDomElement e = LDTocQuery::firstPageWithSource(*c.toc, QString::fromUtf8(c.path));
        EXPECT_EQ(e.attribute(QStringLiteral("name")), QString::fromUtf8(c.name));
        // A null element also returns an empty name, so the name check alone could not tell a
        // missing entry from a page without a name.
        EXPECT_EQ(e.isNull(), *c.name == '\0');
    }
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the test with a fixture needs a
// suite of its own.
class LDTocQueryBook : public ExampleHelpBook {};

TEST_F(LDTocQueryBook, TheEntryOfAShownFileIsFoundFromItsPlaceInTheFolder)
{
    const auto toc = parse(kExampleToc);
    EXPECT_EQ(LDTocQuery::entryOfShownFile(*toc, helpFolder,
                                           item(QStringLiteral("Help/compare/settings/box.html")))
                  .attribute(QStringLiteral("name")),
              QStringLiteral("Page box"));
    // The chapters above it are the entry's ancestors.
    const QDomElement box = LDTocQuery::entryOfShownFile(
        *toc, helpFolder, item(QStringLiteral("Help/compare/settings/box.html")));
    EXPECT_EQ(box.parentNode().toElement().attribute(QStringLiteral("name")),
              QStringLiteral("Settings"));
    // This file lies outside the Help folder, so no source in the contents can stand for it.
    EXPECT_TRUE(LDTocQuery::entryOfShownFile(*toc, helpFolder, item(QStringLiteral("secret.html")))
                    .isNull());
}
