// The help window's search: what a query typed into the Search tab lists and says, opening a
// window on a search, and the marks a hit's page is shown with.

#include "HelpWindowFixture.h"
#include "core/ProductAddresses.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/html/HTMLViewer.h"
#include "help/LumadocEngine.h"
#include "help/LumadocGlobals.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

// The example book's contents with more pages: a page listed twice, a plain text, a file
// that is no page, an outside address, a page of marks and a page with three blanks in a row.
QByteArray searchToc()
{
    QByteArray toc = kExampleToc;
    toc.replace("</helpbook>", R"(  <page name="Web site" source="https://example.org/zebra"/>
  <page name="Notes" source="notes.txt"/>
  <page name="Diagram" source="diagram.png"/>
  <page name="Spaced" source="spaced.html"/>
  <page name="Box again" source="compare/settings/box.html"/>
  <page name="Marks" source="marks.html" key="amp a{2} $1 a.b jerry"/>
</helpbook>)");
    return toc;
}

class HelpSearch : public HelpWindowFixture {
public:
    void SetUp() override
    {
        HelpWindowFixture::SetUp();
        write(QStringLiteral("Help/ldtoc.xml"), searchToc());
        write(QStringLiteral("Help/Introduction.html"),
              "<html><head><title>Zebra title</title></head><body>Introduction to "
              "<b>Q</b>uorvex &amp; friends</body></html>");
        write(QStringLiteral("Help/compare/settings/box.html"),
              "<html><body><p title=\"zebra\">The Zebra crossing box</p></body></html>");
        write(QStringLiteral("Help/notes.txt"), "giraffe notes <b>as written</b>");
        write(QStringLiteral("Help/diagram.png"), "giraffe in a file that is no page");
        write(QStringLiteral("Help/spaced.html"), "<html><body>a   b</body></html>");
        write(QStringLiteral("Help/marks.html"),
              "<html><body><p>Tom &amp; Jerry: aa a{2} costs $1, a.b or axb.</p>"
              "<p title=\"jerry\">JERRY and jerry</p></body></html>");
        LumadocGlobals::Lumadoc = std::make_shared<LumadocEngine>();
        window = openWindow();
        window->UseFullTextSearch = true;
        window->ShowSearchHighlights = true;
    }
    void TearDown() override
    {
        LumadocGlobals::Lumadoc.reset();
        HelpWindowFixture::TearDown();
    }

    // Types the query and starts the search with Return, or with the Find button.
    void search(const QString& query, bool withReturn)
    {
        window->SearchField->setText(query);
        if (withReturn) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(window->SearchField, &press);
        } else {
            window->SearchBtn->click();
        }
    }

    QString rows() const
    {
        QStringList names;
        for (int i = 0; i < window->SearchList->ListCount(); ++i)
            names << window->SearchList->Cell(i, 0);
        return names.join(QStringLiteral(", "));
    }

    QString status() const { return window->StatusLabel->text(); }

    // Waits for the page the window started to show.
    QString shownPage()
    {
        EXPECT_TRUE(testsupport::runEventsUntil([&] { return !window->isLDLink(); }));
        return window->HelpView->shownText().simplified();
    }

    // The runs of the shown page marked bold on yellow, each as one text.
    QStringList marks() const
    {
        const QTextDocument* document = window->HelpView->findChild<QTextBrowser*>()->document();
        QStringList found;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            bool joined = false;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                const bool marked = format.fontWeight() == QFont::Bold
                                    && format.background().color() == QColor(0xFF, 0xFF, 0x66);
                if (marked && joined)
                    found.last() += it.fragment().text();
                else if (marked)
                    found << it.fragment().text();
                joined = marked;
            }
        }
        return found;
    }

    LumadocViewer* window = nullptr;
};

const QString kNoMatches = QStringLiteral("Sorry, No Matches Were Found.");
const QString kEnterQuery =
    QStringLiteral("Please enter a keyword or phrase that you wish to search for.");

struct FlowCase {
    const char* query;
    bool fullText;
    const char* rows;   // the listed names
    const char* events; // what the user saw and heard
    const char* status;
};

TEST_F(HelpSearch, AQueryListsItsHitsOrSaysWhyNot)
{
    const FlowCase cases[] = {
        // Nothing to search for: the alert, nothing listed.
        {"", true, "", "beep dialog", ""},
        {" ", true, "", "beep dialog", ""},
        {"  ", true, "", "beep dialog", ""},
        // Three blanks are a query like any other (the blanks of three tags in a row, too).
        {"   ", true, "Page box, Spaced, Box again, Marks", "", ""},
        // Names, keys and descriptions in any letter case; chapters are not listed.
        {"PAGE BOX", false, "Page box", "", ""},
        {"Comparing", false, "", "beep", "Sorry, No Matches Were Found."},
        {"start", false, "Introduction", "", ""},
        {"Program Does", false, "Introduction", "", ""},
        // The page's text only with full-text search on; the head, tags and outside
        // addresses are never searched; a page listed twice gives two rows.
        {"zebra", false, "", "beep", "Sorry, No Matches Were Found."},
        {"zebra", true, "Page box, Box again", "", ""},
        // Words are read as the page shows them: a tag breaks one, a reference is decoded.
        {"Quorvex", true, "", "beep", "Sorry, No Matches Were Found."},
        {"& friends", true, "Introduction", "", ""},
        // Plain texts as written; files that are no page are never read.
        {"giraffe", true, "Notes", "", ""},
        {"<b>as written", true, "Notes", "", ""},
        // The credits phrase searches nothing; with a blank after it, it is a query.
        {"Lumadoc Credits", true, "", "beep dialog", ""},
        {"lumadoc credits ", true, "", "beep", "Sorry, No Matches Were Found."},
    };
    bool withReturn = false;
    for (const FlowCase& c : cases) {
        const QString query = QString::fromUtf8(c.query);
        SCOPED_TRACE("query \"" + query.toStdString() + "\"");
        alerts.events.clear();
        alerts.dialogs.clear();
        window->UseFullTextSearch = c.fullText;
        withReturn = !withReturn;
        search(query, withReturn);
        EXPECT_EQ(rows(), QString::fromUtf8(c.rows));
        EXPECT_EQ(alerts.events.join(QLatin1Char(' ')), QString::fromUtf8(c.events));
        EXPECT_EQ(status(), QString::fromUtf8(c.status));
        if (!alerts.dialogs.empty()) {
            const bool credits = query.startsWith(QLatin1Char('L'));
            EXPECT_EQ(alerts.dialogs[0].message,
                      credits ? QStringLiteral("Lumadoc 4.0")
                              : QStringLiteral("The Help System encounted a problem."));
            if (!credits) {
                EXPECT_EQ(alerts.dialogs[0].explanation, kEnterQuery);
            }
        } else {
            // A search leaves the query selected, so typing replaces it.
            EXPECT_EQ(window->SearchField->selectedText(), query);
        }
    }
    // No search opens a page by itself, nor anything outside but the credits' web site (the
    // alert sink presses a dialog's first button).
    EXPECT_TRUE(window->HelpView->shownText().trimmed().isEmpty());
    EXPECT_EQ(opened, QStringList{ProductAddresses::webSite()});
}

TEST_F(HelpSearch, ARowKeepsItsSourceAndQueryAndOpensItsPageMarkedWhenChosen)
{
    window->IconPage = fw::Picture::create(16, 16);
    search(QStringLiteral("ZEBRA"), true);
    ASSERT_EQ(rows(), QStringLiteral("Page box, Box again"));
    fw::ListBox* list = window->SearchList;
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(list->Cell(row, 1), QStringLiteral("compare/settings/box.html"));
        EXPECT_EQ(list->Cell(row, 2), QStringLiteral("ZEBRA"));
        EXPECT_EQ(list->RowPicture(row), window->IconPage);
    }
    list->setListIndex(1);
    EXPECT_EQ(shownPage(), QStringLiteral("The Zebra crossing box"));
    EXPECT_EQ(marks(), QStringList{QStringLiteral("Zebra")});
    // The contents list follows the page shown.
    EXPECT_EQ(window->HelpList->Text(), QStringLiteral("Page box"));
    // Taking the selection away opens nothing.
    list->setListIndex(-1);
    EXPECT_FALSE(window->isLDLink());
    EXPECT_TRUE(alerts.dialogs.empty());
}

TEST_F(HelpSearch, TheCreditsOfferTheWebSiteAndOpenItOnlyWhenAsked)
{
    for (const int pressed : {1, 0}) {
        alerts.dialogs.clear();
        int answer = pressed;
        fw::SeamOverride guard;
        guard->beep = [] {};
        std::vector<fw::MessageDialogRequest> shown;
        guard->messageDialog = [&](const fw::MessageDialogRequest& request) {
            shown.push_back(request);
            return answer;
        };
        search(QStringLiteral("LUMADOC credits"), false);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].icon, fw::MessageIcon::Question);
        EXPECT_EQ(shown[0].buttons, QStringList({QStringLiteral("Visit Lumadoc Web Site"),
                                                 QStringLiteral("Cancel")}));
        EXPECT_FALSE(shown[0].explanation.isEmpty());
    }
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].startsWith(QLatin1String("https://")));
}

struct OpenCase {
    const char* query;
    const char* shown; // the page shown afterwards
    const char* marks; // its marked runs
    const char* events;
    const char* status;
};

TEST_F(HelpSearch, OpeningOnASearchShowsTheFirstPageHitOrTheHomePage)
{
    const OpenCase cases[] = {
        {"crossing", "The Zebra crossing box", "crossing", "", ""},
        {"nowhere at all", "Introduction to Quorvex & friends", "", "beep",
         "Sorry, No Matches Were Found."},
        {"", "Introduction to Quorvex & friends", "", "beep", "Sorry, No Matches Were Found."},
        // A first hit that is a script or an outside address is listed, never opened.
        {"run a tool", "Introduction to Quorvex & friends", "", "", ""},
        {"web site", "Introduction to Quorvex & friends", "", "", ""},
    };
    for (const OpenCase& c : cases) {
        const QString query = QString::fromUtf8(c.query);
        SCOPED_TRACE("query \"" + query.toStdString() + "\"");
        alerts.events.clear();
        window->OpenSearch(query);
        EXPECT_EQ(window->HelpTabs->Value(), 2);
        EXPECT_EQ(window->SearchField->text(), query);
        EXPECT_EQ(shownPage(), QString::fromUtf8(c.shown));
        EXPECT_EQ(marks().join(QLatin1Char('|')), QString::fromUtf8(c.marks));
        EXPECT_EQ(alerts.events.join(QLatin1Char(' ')), QString::fromUtf8(c.events));
        EXPECT_EQ(status(), QString::fromUtf8(c.status));
    }
    EXPECT_EQ(rows(), QStringLiteral("Web site"));
    EXPECT_TRUE(opened.isEmpty());
    // Neither the script nor anything else went wrong on the way.
    EXPECT_TRUE(alerts.dialogs.empty());
}

struct MarkCase {
    const char* query;
    const char* marks;
};

TEST_F(HelpSearch, AHitsPageIsMarkedWithItsOwnLettersAndTheQueryTakenLiterally)
{
    const QString page = QStringLiteral("Tom & Jerry: aa a{2} costs $1, a.b or axb. JERRY and "
                                        "jerry");
    const MarkCase cases[] = {
        // Only what the page shows is marked: "amp" is no word of it.
        {"amp", ""},
        {"a{2}", "a{2}"},
        {"$1", "$1"},
        {"a.b", "a.b"},
        // Every occurrence in any case, written as the page writes it; attributes untouched.
        {"jerry", "Jerry|JERRY|jerry"},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.query);
        window->OpenSearch(QString::fromUtf8(c.query));
        EXPECT_EQ(shownPage(), page);
        EXPECT_EQ(marks().join(QLatin1Char('|')), QString::fromUtf8(c.marks));
    }
    // Without highlights the hit is shown as it is.
    window->ShowSearchHighlights = false;
    window->OpenSearch(QStringLiteral("jerry"));
    EXPECT_EQ(shownPage(), page);
    EXPECT_TRUE(marks().isEmpty());
}

} // namespace
