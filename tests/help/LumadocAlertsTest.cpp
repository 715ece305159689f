/*
 * Checks the texts and the order of the help system's two error alerts. An AlertSink in each test
 * records beeps and dialogs in one event list, which is how the beep is shown to come first. It
 * has to be created before the calls it observes.
 */
#include "AlertSink.h"
#include "help/LumadocGlobals.h"

#include <gtest/gtest.h>

TEST(LumadocAlerts, LDErrorBeepsThenShowsTheTextUnderTheHelpSystemsMessage)
{
    AlertSink alerts;
    LumadocGlobals::LDError(QStringLiteral("Something failed."));
    EXPECT_EQ(alerts.events, (QStringList{"beep", "dialog"}));
    ASSERT_EQ(alerts.dialogs.size(), 1u);
    EXPECT_EQ(alerts.dialogs[0].icon, fw::MessageIcon::Caution);
    EXPECT_EQ(alerts.dialogs[0].message, QStringLiteral("The Help System encounted a problem."));
    EXPECT_EQ(alerts.dialogs[0].explanation, QStringLiteral("Something failed."));
    EXPECT_LE(alerts.dialogs[0].buttons.size(), 1);
}

TEST(LumadocAlerts, LDViewerErrorNamesTheCodeAndTheViewsMessage)
{
    AlertSink alerts;
    LumadocGlobals::LDViewerError(404, QStringLiteral("x"));
    // The percent signs belong to the message and must arrive unchanged. Filling in placeholders
    // one after another could mistake %1 or %2 for a place to fill.
    LumadocGlobals::LDViewerError(-1, QStringLiteral("100%1 %2 done"));
    EXPECT_EQ(alerts.events, (QStringList{"beep", "dialog", "beep", "dialog"}));
    ASSERT_EQ(alerts.dialogs.size(), 2u);
    EXPECT_EQ(alerts.dialogs[0].icon, fw::MessageIcon::Caution);
    EXPECT_EQ(alerts.dialogs[0].message,
              QStringLiteral("The Help System's HTML Viewer encounted a problem."));
    EXPECT_EQ(alerts.dialogs[0].explanation, QStringLiteral("HTMLViewer.Error (404): x"));
    EXPECT_EQ(alerts.dialogs[1].explanation,
              QStringLiteral("HTMLViewer.Error (-1): 100%1 %2 done"));
}
