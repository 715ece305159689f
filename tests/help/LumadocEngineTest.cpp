// The help engine: where help windows open, that only one is open at a time, and the
// start-up failures that leave no window.

#include "help/LumadocEngine.h"

#include "HelpWindowFixture.h"
#include "framework/app/Application.h"
#include "framework/controls/PagePanel.h"
#include "framework/html/HTMLViewer.h"
#include "help/LumadocGlobals.h"

#include <QLineEdit>

namespace {

// The engine's settings, and the window it makes, on the example book.
class ExampleEngine : public LumadocEngine {
public:
    // The base constructor has already chosen the folder beside the program, so assigning here
    // replaces that default before Run is called.
    explicit ExampleEngine(const FolderItemPtr& book) { HelpFolder = book; }
    void setAutoSet(bool on) { AutoSet = on; }
};

class HelpEngine : public HelpWindowFixture {
public:
    void SetUp() override
    {
        HelpWindowFixture::SetUp();
        // The window place is kept in globals that outlive a test. Resetting them here, before a
        // test body makes its engine, keeps one test's geometry out of the next.
        LumadocGlobals::initialize();
        m_app.registerAsApplication();
    }

    // The help windows that are open (not closed, whether or not destroyed yet).
    QList<LumadocViewer*> openHelpWindows() const
    {
        QList<LumadocViewer*> open;
        for (fw::Window* window : m_app.windows()) {
            // The cast gives null for a window of another class, which is then skipped.
            auto* viewer = qobject_cast<LumadocViewer*>(window);
            if (viewer != nullptr && !viewer->isClosed())
                open << viewer;
        }
        return open;
    }

    // The only open help window, once its first page has loaded.
    LumadocViewer* shownWindow()
    {
        const QList<LumadocViewer*> open = openHelpWindows();
        EXPECT_EQ(open.size(), 1);
        // EXPECT_EQ records a failure but does not stop the function, so this return keeps first()
        // from being called on an empty list. Callers have to check for null.
        if (open.size() != 1)
            return nullptr;
        LumadocViewer* window = open.first();
        // The link flag stays set while a page is loading, so events must run before a test reads
        // the shown text.
        EXPECT_TRUE(testsupport::runEventsUntil([&] { return !window->isLDLink(); }));
        return window;
    }

private:
    fw::Application m_app;
};

TEST_F(HelpEngine, TheFirstWindowOpensAtTheEnginesPlaceOnTheHomePage)
{
    ExampleEngine engine(helpFolder);
    // The typed null pointer selects the overload that takes a file, and a null file asks for the
    // home page.
    engine.Run(LumadocEngine::FolderItemPtr());
    LumadocViewer* w = shownWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), QRect(200, 150, 1000, 700));
    EXPECT_EQ(w->Title(), QStringLiteral("Quorvex Help"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->HelpView->shownText().trimmed(), QStringLiteral("Introduction"));
    EXPECT_EQ(w->HelpTabs->Value(), 0);
    EXPECT_TRUE(alerts.dialogs.empty());
}

TEST_F(HelpEngine, ANewRequestReplacesTheOpenWindowAtItsPlace)
{
    ExampleEngine engine(helpFolder);
    engine.Run(LumadocEngine::FolderItemPtr());
    LumadocViewer* first = shownWindow();
    ASSERT_NE(first, nullptr);
    // This place differs from the engine's default in every value, so the second window can only
    // have taken it from the first.
    first->setGeometry(50, 60, 800, 500);

    engine.Run(item(QStringLiteral("Help/compare/open.html")));
    LumadocViewer* second = shownWindow();
    ASSERT_NE(second, nullptr);
    // The first window may already be destroyed, so its pointer is only compared and not followed.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->geometry(), QRect(50, 60, 800, 500));
    EXPECT_EQ(second->HelpView->shownText().trimmed(), QStringLiteral("Opening"));
}

TEST_F(HelpEngine, WithAutoSetTheWindowKeepsItsDesignedSize)
{
    ExampleEngine engine(helpFolder);
    engine.setAutoSet(true);
    engine.Run(LumadocEngine::FolderItemPtr());
    LumadocViewer* w = shownWindow();
    ASSERT_NE(w, nullptr);
    // Without AutoSet the same request gives a window of 1000 by 700, as in the first test.
    EXPECT_EQ(w->size(), QSize(700, 400));
}

TEST_F(HelpEngine, ASearchRequestOpensTheSearchTab)
{
    ExampleEngine engine(helpFolder);
    engine.Run(QStringLiteral("page box"));
    // The open windows are read directly, because the tab and the search text are expected as soon
    // as Run returns, without waiting for a page.
    const QList<LumadocViewer*> open = openHelpWindows();
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.first()->HelpTabs->Value(), 2);
    EXPECT_EQ(open.first()->SearchField->text(), QStringLiteral("page box"));
}

TEST_F(HelpEngine, AFailedStartLeavesNoWindowAndNoGeometryBehind)
{
    ExampleEngine engine(helpFolder);
    engine.Run(LumadocEngine::FolderItemPtr());
    ASSERT_NE(shownWindow(), nullptr);

    remove(QStringLiteral("Help/ldtoc.xml"));
    remove(QStringLiteral("Help/ldindex.xml"));
    engine.Run(LumadocEngine::FolderItemPtr());
    // The earlier window is gone as well: the request closes it even though its replacement fails
    // to start.
    EXPECT_TRUE(openHelpWindows().isEmpty());
    // Both documents are reported, the contents first.
    ASSERT_EQ(alerts.dialogs.size(), 2u);
    EXPECT_TRUE(alerts.dialogs[0].explanation.contains(QStringLiteral("ldtoc.xml")));
    EXPECT_TRUE(alerts.dialogs[1].explanation.contains(QStringLiteral("ldindex.xml")));
    EXPECT_EQ(alerts.events, (QStringList{"beep", "dialog", "beep", "dialog"}));

    // With the book mended, help opens where the last window was, not at the size of the
    // window that was never shown.
    write(QStringLiteral("Help/ldtoc.xml"), kExampleToc);
    write(QStringLiteral("Help/ldindex.xml"), kExampleIndex);
    engine.Run(LumadocEngine::FolderItemPtr());
    LumadocViewer* w = shownWindow();
    ASSERT_NE(w, nullptr);
    // A size of 700 by 400, the designed one, would mean that the window that failed to start had
    // left its geometry behind.
    EXPECT_EQ(w->size(), QSize(1000, 700));
}

TEST_F(HelpEngine, WithoutTheHelpFolderTheAlertNamesIt)
{
    ExampleEngine engine(outside->Child(QStringLiteral("Help Missing")));
    engine.Run(LumadocEngine::FolderItemPtr());
    EXPECT_TRUE(openHelpWindows().isEmpty());
    // A missing folder gives a single alert, unlike the two missing documents above, which are
    // reported one by one.
    ASSERT_EQ(alerts.dialogs.size(), 1u);
    EXPECT_TRUE(
        alerts.dialogs[0].explanation.startsWith(QStringLiteral("The \"Help Missing\" folder")));
}

TEST(HelpEngineDefaults, TheHelpBookIsTheFolderBesideTheProgram)
{
    LumadocGlobals::initialize();
    EXPECT_EQ(LumadocGlobals::LDHelpLeft, 75);
    EXPECT_EQ(LumadocGlobals::LDHelpWidth, 300);
    // Constructing the engine overwrites the defaults checked above, for example the left edge
    // from 75 to 200. Calling initialize after this point would undo that. The plain class is used
    // because ExampleEngine replaces the folder under test.
    LumadocEngine engine;
    ASSERT_NE(engine.HelpFolder, nullptr);
    EXPECT_EQ(engine.HelpFolder->NativePath(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/Help"));
    EXPECT_EQ(LumadocGlobals::LDHelpLeft, 200);
    EXPECT_EQ(LumadocGlobals::LDHelpTop, 150);
    EXPECT_EQ(LumadocGlobals::LDHelpWidth, 1000);
    EXPECT_EQ(LumadocGlobals::LDHelpHeight, 700);
}

} // namespace
