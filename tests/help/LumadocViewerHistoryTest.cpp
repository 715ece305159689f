// The help window's page history: where pages go in it, what Back, Next and Home show, the
// titles the contents give, and the pop-up of its first fifteen entries.

#include "HelpHistoryFixture.h"
#include "framework/menus/MenuDispatch.h"
#include "framework/menus/MenuPopUp.h"
#include "help/LumadocHistory.h"

namespace {

using HelpHistory = HelpHistoryFixture;

enum class Act { OpenA, LinkB, LinkD, Back, Next, Home };

struct Step {
    Act act;
    QStringList titles; // front first
    int num;
    bool back;
    bool next;
    const char* shown;
};

const QString A = QStringLiteral("Introduction");
const QString B = QStringLiteral("Opening documents");
const QString D = QStringLiteral("Page box");

TEST_F(HelpHistory, PagesAreInsertedAtTheCurrentPlaceAndBackAndNextWalkThem)
{
    const Step steps[] = {
        // Opening the window adds its page but makes nothing available.
        {Act::OpenA, {A}, 0, false, false, "Page A"},
        {Act::LinkB, {B, A}, 0, true, false, "Page B"},
        {Act::Back, {B, A}, 1, false, true, "Page A"},
        {Act::Next, {B, A}, 0, true, false, "Page B"},
        {Act::Back, {B, A}, 1, false, true, "Page A"},
        // A link from an older page goes in at its place, before it.
        {Act::LinkD, {B, D, A}, 1, true, true, "Page D"},
        {Act::Back, {B, D, A}, 2, false, true, "Page A"},
        {Act::Next, {B, D, A}, 1, true, true, "Page D"},
        {Act::Next, {B, D, A}, 0, true, false, "Page B"},
        // Home is one more entry, a duplicate of A.
        {Act::Home, {A, B, D, A}, 0, true, false, "Page A"},
        // Unavailable Next does nothing.
        {Act::Next, {A, B, D, A}, 0, true, false, "Page A"},
    };
    int n = 0;
    for (const Step& step : steps) {
        ++n;
        switch (step.act) {
        case Act::OpenA:
            openPage(QStringLiteral("Help/Introduction.html"));
            break;
        case Act::LinkB:
            clickLink(QStringLiteral("Link to B"));
            break;
        case Act::LinkD:
            clickLink(QStringLiteral("Link to D"));
            break;
        case Act::Back:
            act([&] { press(window->BtnBack); });
            break;
        case Act::Next:
            act([&] { press(window->BtnNext); }, window->isNextHistory());
            break;
        case Act::Home:
            act([&] { press(window->BtnHome); });
            break;
        }
        EXPECT_EQ(titles(), step.titles) << "step " << n;
        EXPECT_EQ(window->historyNum(), step.num) << "step " << n;
        EXPECT_EQ(window->isBackHistory(), step.back) << "step " << n;
        EXPECT_EQ(window->isNextHistory(), step.next) << "step " << n;
        EXPECT_EQ(shownPage(), QString::fromLatin1(step.shown)) << "step " << n;
    }
    EXPECT_TRUE(alerts.dialogs.empty()) << alerts.explanations().join(u'|').toStdString();
}

TEST_F(HelpHistory, BackFromTheOnlyPageShowsItAgainAndThenRests)
{
    // No home page: the window starts without a page; a topic picked from a list follows.
    window->HomePage = nullptr;
    window->OpenPage(nullptr);
    EXPECT_EQ(titles(), QStringList());
    act([&] {
        window->LoadHistoryTopic(QString(), item(QStringLiteral("Help/compare/open.html")));
    });
    EXPECT_EQ(titles(), QStringList{B});
    EXPECT_TRUE(window->isBackHistory());

    // The page is loaded once more.
    act([&] { press(window->BtnBack); });
    EXPECT_EQ(shownPage(), QStringLiteral("Page B"));
    EXPECT_EQ(window->historyNum(), 0);
    EXPECT_FALSE(window->isBackHistory());
    EXPECT_FALSE(window->isNextHistory());
    // Now nothing is available: Back, Next and Home without a home page do nothing.
    for (fw::Canvas* button : {window->BtnBack, window->BtnNext, window->BtnHome})
        act([&] { press(button); }, false);
    EXPECT_EQ(titles(), QStringList{B});
}

TEST_F(HelpHistory, TitlesComeFromTheContentsElseTheFileNameAndRepeatsAreKept)
{
    write(QStringLiteral("Help/notes.html"), "<p>Notes</p>");
    write(QStringLiteral("Help/compare/box.html"), "<p>Not the page box</p>");
    // A page named like a listed one, in another folder, is another page.
    for (const char* page : {"Help/notes.html", "Help/notes.html", "Help/compare/box.html",
                             "Help/compare/settings/box.html", "Help/missing.html"})
        window->LoadHistoryTopic(QString(), item(QString::fromLatin1(page)));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !window->isLDLink(); }));
    EXPECT_EQ(titles(), (QStringList{D, QStringLiteral("box.html"), QStringLiteral("notes.html"),
                                     QStringLiteral("notes.html")}));
    EXPECT_EQ(window->historyFiles().size(), 5u);
    EXPECT_TRUE(alerts.dialogs.empty());
}

// The pop-up as the user would see it: each item's text and check mark, front first.
struct PopUpSeen {
    QStringList items;
    int shown = 0;
};

TEST_F(HelpHistory, ThePopUpListsTheFirstFifteenEntriesAndReopensTheChosenOne)
{
    PopUpSeen seen;
    int choose = -1;
    fw::MenuPopUp::ShowerOverride shower([&](const fw::MenuItem& menu, QPoint) -> fw::MenuItem* {
        ++seen.shown;
        seen.items.clear();
        for (int i = 0; i < menu.Count(); ++i)
            seen.items << menu.Item(i)->Text()
                              + (menu.Item(i)->Checked() ? QStringLiteral("*") : QString());
        return choose >= 0 ? menu.Item(choose).get() : nullptr;
    });

    openPage(QStringLiteral("Help/Introduction.html"));
    press(window->BtnHistory);
    EXPECT_EQ(seen.shown, 0) << "nothing to go to: no pop-up";

    // Twenty entries: A, then B and D in turn at the front.
    for (int i = 0; i < 19; ++i) {
        window->LoadHistoryTopic(
            QString(), item(i % 2 == 0 ? QStringLiteral("Help/compare/open.html")
                                       : QStringLiteral("Help/compare/settings/box.html")));
    }
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !window->isLDLink(); }));
    ASSERT_EQ(window->historyFiles().size(), 21u);
    press(window->BtnHistory);
    ASSERT_EQ(seen.items.size(), 15);
    EXPECT_EQ(seen.items.first(), B + QStringLiteral("*"));
    EXPECT_EQ(seen.items.at(1), D);
    EXPECT_EQ(seen.items.filter(QStringLiteral("*")).size(), 1);

    // Past the fifteenth entry no item carries the check mark.
    for (int i = 0; i < 15; ++i)
        press(window->BtnBack);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !window->isLDLink(); }));
    ASSERT_EQ(window->historyNum(), 15);
    press(window->BtnHistory);
    EXPECT_TRUE(seen.items.filter(QStringLiteral("*")).isEmpty());

    // Choosing the second item (D) adds it once more at the current place and shows it.
    choose = 1;
    act([&] { press(window->BtnHistory); });
    EXPECT_EQ(window->historyFiles().size(), 22u);
    EXPECT_EQ(window->historyNum(), 15);
    EXPECT_EQ(window->historyTitles().at(15), D);
    EXPECT_EQ(shownPage(), QStringLiteral("Page D"));
}

TEST_F(HelpHistory, APopUpItemShowsItsPageInItsOwnWindowWhileThePageExists)
{
    openPage(QStringLiteral("Help/Introduction.html"));
    clickLink(QStringLiteral("Link to B"));
    // A second help window stands in front when the first one's item is chosen.
    LumadocViewer* other = openWindow();
    other->activateWindow();

    std::shared_ptr<fw::MenuItem> itemA;
    fw::MenuPopUp::ShowerOverride shower([&](const fw::MenuItem& menu, QPoint) {
        itemA = menu.Item(1);
        return nullptr;
    });
    press(window->BtnHistory);
    ASSERT_NE(itemA, nullptr);
    EXPECT_EQ(itemA->Text(), A);

    act([&] { fw::MenuDispatch::choose(*itemA); });
    EXPECT_EQ(shownPage(), QStringLiteral("Page A"));
    EXPECT_EQ(titles(), (QStringList{A, B, A}));
    EXPECT_EQ(other->historyFiles().size(), 1u) << "the window in front is left alone";

    // Once the page is gone, or the window is, the item does nothing.
    remove(QStringLiteral("Help/Introduction.html"));
    act([&] { fw::MenuDispatch::choose(*itemA); }, false);
    EXPECT_EQ(titles(), (QStringList{A, B, A}));
    write(QStringLiteral("Help/Introduction.html"), "<p>Page A again</p>");
    delete window;
    window = nullptr;
    EXPECT_TRUE(fw::MenuDispatch::choose(*itemA)) << "the choice still counts as handled";
}

TEST_F(HelpHistory, WithoutAContentsDocumentNoPageIsAddedAndTheUserIsTold)
{
    auto* bare = new LumadocViewer();
    bare->HelpFolder = helpFolder;
    // Never started: the contents document was never read.
    bare->LoadHistoryTopic(QString(), item(QStringLiteral("Help/compare/open.html")));
    EXPECT_EQ(bare->historyFiles().size(), 1u);
    // The contents list, which the page is shown in first, and the history each say so.
    ASSERT_EQ(alerts.dialogs.size(), 2u);
    for (const auto& dialog : alerts.dialogs) {
        EXPECT_EQ(dialog.explanation,
                  QStringLiteral("Lumadoc cannot read the ldtoc.xml file. Please make sure that it "
                                 "is located in the help folder and that it is compatible with "
                                 "Lumadoc."));
    }
    // Its caller goes on as the contract says: Back becomes available.
    EXPECT_TRUE(bare->isBackHistory());
}

} // namespace
