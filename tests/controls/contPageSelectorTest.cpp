// The page strip against a real engine with scripted render threads: which buttons work for
// the engine's page and count, which page each button and the popup ask for, and the
// owner's refresh cycle. Requests never leave 1..the engine's page count.

#include "controls/contPageSelector.h"

#include "ManagerTestSupport.h"

#include <QApplication>
#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Enabled states of First, Back, Forward, Last.
using States = std::array<bool, 4>;

class PageSelectorTest : public enginetest::ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        QObject::connect(&selector, &contPageSelector::valueChanged,
                         [this](qint32 page) { requests.push_back(page); });
    }

    // The engine with both documents of `pages` pages on `current`, and the strip refreshed as
    // its owners do after every result.
    void onPage(int pages, int current)
    {
        openDocuments(pages, pages);
        engine().setPage(current);
        settle();
        ASSERT_EQ(engine().getCurrentPage(), current);
        refresh();
    }
    void refresh()
    {
        const qint32 count = engine().getNumPages();
        selector.setNumPages(count);
        if (count < 1) {
            selector.setEnabled(false);
        } else {
            selector.setEnabled(true);
            selector.setPage(engine().getCurrentPage());
        }
    }

    States states() const
    {
        return {selector.bbFirst->isEnabled(), selector.bbBack->isEnabled(),
                selector.bbForward->isEnabled(), selector.bbLast->isEnabled()};
    }

    contPageSelector selector;
    std::vector<qint32> requests;
};

TEST_F(PageSelectorTest, ButtonsFollowTheEnginesPageAndCount)
{
    struct Case {
        int pages; // 0: no documents open
        int current;
        States expected;
    };
    // clang-format off
    const Case cases[] = {
        {0, 1, {false, false, false, false}},
        {1, 1, {false, false, false, false}},
        {5, 1, {false, false, true, true}},
        {5, 3, {true, true, true, true}},
        {5, 5, {true, true, false, false}},
        {2, 2, {true, true, false, false}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.current << " of " << c.pages);
        if (c.pages == 0) {
            freshEngine();
            refresh();
        } else {
            onPage(c.pages, c.current);
        }
        EXPECT_EQ(states(), c.expected);
        EXPECT_EQ(selector.puPage->ListCount(), c.pages);
        EXPECT_EQ(selector.page(), c.pages == 0 ? 0 : c.current);
    }
}

TEST_F(PageSelectorTest, ACurrentPageBeyondTheCountHasNowhereToGo)
{
    // Closing the documents keeps the page number: page 3 of none.
    onPage(5, 3);
    engine().clear();
    settle();
    ASSERT_EQ(engine().getCurrentPage(), 3);
    ASSERT_EQ(engine().getNumPages(), 0);

    // The buttons as they are before the owner's refresh, then after it.
    selector.enableButtons();
    EXPECT_EQ(states(), (States{false, false, false, false}));
    refresh();
    EXPECT_EQ(states(), (States{false, false, false, false}));

    // Even buttons left enabled ask for nothing without pages.
    selector.setEnabled(true);
    for (auto* button : {selector.bbFirst, selector.bbBack, selector.bbForward, selector.bbLast})
        button->click();
    EXPECT_TRUE(requests.empty());
}

TEST_F(PageSelectorTest, EachButtonAndThePopupAskForTheirPage)
{
    onPage(5, 3);
    selector.bbBack->click();
    selector.bbForward->click();
    selector.bbFirst->click();
    selector.bbLast->click();
    selector.puPage->setCurrentIndex(3); // the user chooses "4"
    EXPECT_EQ(requests, (std::vector<qint32>{2, 4, 1, 5, 4}));
    // Nothing changed by itself: the page moves only once the engine has taken it.
    EXPECT_EQ(engine().getCurrentPage(), 3);
}

TEST_F(PageSelectorTest, RequestsStayWithinTheEnginesPages)
{
    onPage(5, 3);
    // A popup left with more rows than the engine now has, on its last row.
    selector.setNumPages(8);
    selector.setPage(8);
    selector.setEnabled(true);
    selector.bbForward->click();
    selector.puPage->setCurrentIndex(6); // "7"
    selector.bbBack->click();            // from the shown 7
    EXPECT_EQ(requests, (std::vector<qint32>{5, 5, 5}));

    // No row selected: Back and Forward go from the engine's page, never to page 0 or below.
    requests.clear();
    onPage(5, 1);
    selector.setNumPages(5);
    selector.setEnabled(true);
    ASSERT_EQ(selector.puPage->ListIndex(), -1);
    selector.bbBack->click();
    selector.bbForward->click();
    EXPECT_EQ(requests, (std::vector<qint32>{1, 2}));
}

TEST_F(PageSelectorTest, CodeChangesNeverRaiseARequest)
{
    onPage(5, 3);
    selector.setNumPages(5);
    EXPECT_EQ(selector.puPage->ListIndex(), -1);
    ASSERT_EQ(selector.puPage->ListCount(), 5);
    EXPECT_EQ(selector.puPage->itemText(4), "5");
    selector.setPage(2);
    EXPECT_EQ(selector.page(), 2);
    // A page without a row selects none; a page below 1 changes no row.
    selector.setPage(9);
    EXPECT_EQ(selector.puPage->ListIndex(), -1);
    selector.setPage(4);
    selector.setPage(0);
    selector.setPage(-2);
    EXPECT_EQ(selector.page(), 4);
    EXPECT_TRUE(requests.empty());
}

TEST_F(PageSelectorTest, SetPageReevaluatesTheButtonsButLeavesThePopupAlone)
{
    onPage(5, 5);
    selector.setEnabled(false);
    selector.setPage(0);
    // The buttons follow the engine again, the popup stays disabled.
    EXPECT_EQ(states(), (States{true, true, false, false}));
    EXPECT_FALSE(selector.puPage->isEnabled());
    EXPECT_TRUE(selector.isEnabled());

    selector.setEnabled(true);
    selector.setPage(5);
    EXPECT_TRUE(selector.puPage->isEnabled());
    EXPECT_EQ(states(), (States{true, true, false, false}));
}

} // namespace
