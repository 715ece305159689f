// The help window's page display: which files it shows, what clicked links and scripts do,
// the status line, and the view's errors.

#include "HelpWindowFixture.h"
#include "TextBrowserClicks.h"
#include "framework/html/HTMLViewer.h"
#include "help/LumadocEngine.h"
#include "help/LumadocGlobals.h"

#include <QLabel>
#include <QTextBrowser>

namespace {

class HelpPage : public HelpWindowFixture {
public:
    void SetUp() override
    {
        HelpWindowFixture::SetUp();
        LumadocGlobals::Lumadoc = std::make_shared<LumadocEngine>();
        window = openWindow();
    }
    void TearDown() override
    {
        LumadocGlobals::Lumadoc.reset();
        HelpWindowFixture::TearDown();
    }

    // Opens a file of the temporary folder and waits for the load it starts, if any.
    QString show(const QString& relative)
    {
        window->OpenPage(item(relative));
        EXPECT_TRUE(testsupport::runEventsUntil([&] { return !window->isLDLink(); }));
        return window->HelpView->shownText().trimmed();
    }

    LumadocViewer* window = nullptr;
};

TEST_F(HelpPage, FilesAreShownByTheKindTheirNameGives)
{
    write(QStringLiteral("Help/notes.txt"), "plain notes");
    write(QStringLiteral("Help/GUIDE.HTM"), "<p>Guide in capitals</p>");
    write(QStringLiteral("Help/report.pdf"), "%PDF-1.4");
    EXPECT_EQ(show(QStringLiteral("Help/notes.txt")), QStringLiteral("plain notes"));
    EXPECT_EQ(show(QStringLiteral("Help/GUIDE.HTM")), QStringLiteral("Guide in capitals"));
    // Neither a file of another kind nor a missing one replaces the page, and neither alerts.
    EXPECT_EQ(show(QStringLiteral("Help/report.pdf")), QStringLiteral("Guide in capitals"));
    EXPECT_EQ(show(QStringLiteral("Help/missing.html")), QStringLiteral("Guide in capitals"));
    // Nor does a folder that carries a page's name.
    ASSERT_TRUE(QDir(path(QStringLiteral("Help"))).mkdir(QStringLiteral("folder.html")));
    EXPECT_EQ(show(QStringLiteral("Help/folder.html")), QStringLiteral("Guide in capitals"));
    EXPECT_TRUE(alerts.dialogs.empty());
    // Without a page the home page is shown.
    window->OpenPage(nullptr);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !window->isLDLink(); }));
    EXPECT_EQ(window->HelpView->shownText().trimmed(), QStringLiteral("Introduction"));
}

struct LinkCase {
    const char* href;
    bool cancelled;     // the view does not load it itself
    const char* opened; // handed to the system, or nullptr
};

TEST_F(HelpPage, ClickedLinksGoOutRunAsScriptsOrStayInTheBook)
{
    const LinkCase cases[] = {
        {"https://example.org/a", true, "https://example.org/a"},
        {"mailto:help@example.org", true, "mailto:help@example.org"},
        {"LDScript:var%20x%20=%20'b';", true, nullptr},
        {"compare/open.html", false, nullptr},
        {"#settings", false, nullptr},
        // Never outside addresses: the view refuses them itself.
        {"file:///etc/passwd", false, nullptr},
        {"javascript://x", false, nullptr},
        {"see mailto:x@y", false, nullptr},
        {"smb://server/share", false, nullptr},
    };
    for (const auto& c : cases) {
        opened.clear();
        const QString href = QString::fromUtf8(c.href);
        EXPECT_EQ(window->HelpView_CancelLoad(href), c.cancelled) << c.href;
        EXPECT_EQ(opened, c.opened ? QStringList{QString::fromUtf8(c.opened)} : QStringList())
            << c.href;
    }
    EXPECT_TRUE(alerts.dialogs.empty()) << alerts.explanations().join(u'|').toStdString();
}

TEST_F(HelpPage, AFailingOpenerOrScriptNeverLetsTheViewLoadTheLink)
{
    fw::SeamOverride guard;
    guard->openURL = [](const QString&) -> bool { throw std::runtime_error("no browser"); };
    EXPECT_TRUE(window->HelpView_CancelLoad(QStringLiteral("https://example.org")));
    // A script with an error is reported with its line and still counts as handled.
    EXPECT_TRUE(window->HelpView_CancelLoad(QStringLiteral("LDScript:var%20a%20=%20;")));
    ASSERT_EQ(alerts.dialogs.size(), 1u);
    EXPECT_TRUE(alerts.dialogs[0].explanation.startsWith(QStringLiteral("Quillet Compile Error: ")))
        << alerts.dialogs[0].explanation.toStdString();
}

TEST_F(HelpPage, TheStatusLineShowsWhereAnOutsideOrScriptLinkLeads)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Go to \"https://example.org/x\"", "https://example.org/x"},
        {"Go to \"mailto:a@b.c\"", "mailto:a@b.c"},
        {"Go to \"LDScript:x()\"", "Click to Run Script"},
        {"Go to \"compare/open.html\"", ""},
        {"x \"https://only-one-quote", "https://only-one-quote"},
        {"no quotes at all", ""},
        {"", ""},
    };
    for (const auto& [status, shown] : cases) {
        window->StatusLabel->setText(QStringLiteral("old"));
        window->HelpView_StatusChanged(QString::fromUtf8(status));
        EXPECT_EQ(window->StatusLabel->text(), QString::fromUtf8(shown)) << status;
    }
}

TEST_F(HelpPage, ALinkClickedInThePageLoadsTheBooksPageAndNothingElse)
{
    write(QStringLiteral("Help/links.html"),
          "<p><a href=\"../secret.html\">Secret link</a></p>"
          "<p><a href=\"https://example.org/\">Web link</a></p>"
          "<p><a href=\"compare/open.html\">Opening link</a></p>");
    show(QStringLiteral("Help/links.html"));
    auto* browser = window->HelpView->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);

    // A followed link is handled once the click is over.
    testsupport::clickText(browser, QStringLiteral("Web link"));
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org/")});
    testsupport::clickText(browser, QStringLiteral("Secret link"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->HelpView->shownText().contains(QStringLiteral("Secret link")));

    int completed = 0;
    QObject::connect(window->HelpView, &fw::HTMLViewer::DocumentComplete, window,
                     [&] { ++completed; });
    testsupport::clickText(browser, QStringLiteral("Opening link"));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return completed == 1; }));
    EXPECT_EQ(window->HelpView->shownText().trimmed(), QStringLiteral("Opening"));
    EXPECT_FALSE(window->isLDLink());
}

TEST_F(HelpPage, AViewErrorIsShownWithItsCode)
{
    emit window->HelpView->Error(-1, QStringLiteral("x"));
    ASSERT_EQ(alerts.dialogs.size(), 1u);
    EXPECT_EQ(alerts.dialogs[0].message,
              QStringLiteral("The Help System's HTML Viewer encounted a problem."));
    EXPECT_EQ(alerts.dialogs[0].explanation, QStringLiteral("HTMLViewer.Error (-1): x"));
}

} // namespace
