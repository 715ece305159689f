#pragma once
// A started help window on the example book whose pages link to each other, with helpers
// that act as the user would (open a page, click a link, press a button) and wait for the
// page the action loads. A = Introduction.html links to B = compare/open.html and to
// D = compare/settings/box.html; each page's text names it.

#include "HelpWindowFixture.h"
#include "TextBrowserClicks.h"
#include "framework/controls/Canvas.h"
#include "framework/html/HTMLViewer.h"
#include "help/LumadocEngine.h"
#include "help/LumadocGlobals.h"

#include <QTextBrowser>

class HelpHistoryFixture : public HelpWindowFixture {
public:
    void SetUp() override
    {
        HelpWindowFixture::SetUp();
        write(QStringLiteral("Help/Introduction.html"),
              "<p>Page A</p><p><a href=\"compare/open.html\">Link to B</a></p>"
              "<p><a href=\"compare/settings/box.html\">Link to D</a></p>");
        write(QStringLiteral("Help/compare/open.html"), "<p>Page B</p>");
        write(QStringLiteral("Help/compare/settings/box.html"), "<p>Page D</p>");
        LumadocGlobals::Lumadoc = std::make_shared<LumadocEngine>();
        window = openWindow();
        QObject::connect(window->HelpView, &fw::HTMLViewer::DocumentComplete, window,
                         [this] { ++completed; });
    }
    void TearDown() override
    {
        LumadocGlobals::Lumadoc.reset();
        HelpWindowFixture::TearDown();
    }

    // Runs an action and, when it loads a page, waits until the load is over.
    void act(const std::function<void()>& action, bool loads = true)
    {
        const int before = completed;
        action();
        if (loads) {
            ASSERT_TRUE(testsupport::runEventsUntil([&] { return completed > before; }));
        }
        // Loads that the action queued after the first one end too.
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return !window->isLDLink(); }));
    }

    void openPage(const QString& relative)
    {
        act([&] { window->OpenPage(item(relative)); });
    }
    void clickLink(const QString& text)
    {
        act([&] {
            auto* browser = window->HelpView->findChild<QTextBrowser*>();
            ASSERT_NE(browser, nullptr);
            testsupport::clickText(browser, text);
        });
    }
    static void press(fw::Canvas* button) { EXPECT_FALSE(button->MouseDown(3, 3)); }

    // The history's titles, front first, without the end entry.
    QStringList titles() const
    {
        QStringList list;
        for (const QString& title : window->historyTitles())
            list << title;
        EXPECT_TRUE(!list.isEmpty() && list.takeLast().isEmpty()) << "the end entry is kept";
        return list;
    }

    // "Page A", "Page B" ... from the page the view shows.
    QString shownPage() const { return window->HelpView->shownText().section(u'\n', 0, 0); }

    LumadocViewer* window = nullptr;
    int completed = 0;
};
