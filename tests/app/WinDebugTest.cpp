/*
 * Drives the debug window through its controls and through the log, and checks what lands in its
 * text area. A line given to modDebug goes to the subscribers, and the window, being one of them,
 * appends it with a line end. The Memory button sends its report into the same log, so a second
 * subscriber can collect it. The window is one shared instance made on first access and the log's
 * state is global, so the fixture clears both after each of its tests. The summary's number format
 * is checked from a table without a window, and Quit inside a running event loop.
 */
#include "app/winDebug.h"

#include "core/modDebug.h"
#include "framework/app/Application.h"
#include "framework/graphics/Picture.h"
#include "framework/plugins/PluginClassRecord.h"
#include "framework/plugins/PluginObject.h"
#include "framework/seams/Seams.h"
#include "framework/values/EndOfLine.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class Recorder : public ifDebugReceiver {
public:
    void handleMessage(const QString& message) override { lines.append(message); }
    QStringList lines;
};

// SetUp and TearDown both finalize the log, because the tests compare the number of subscribers
// exactly and one left over would spoil the next test.
class WinDebugTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modDebug::finalize();
        modDebug::gDebuggingON = true;
        // The lambda reads optionHeld at the moment the key is asked for, so a test can set the
        // flag at any point before it clicks Memory. Every other key reads as up.
        seams->keyDown = [this](fw::AsyncKey key) {
            return key == fw::AsyncKey::Option && optionHeld;
        };
    }
    void TearDown() override
    {
        // instance() would make a window just to delete it, hence the question first. Deleting
        // comes before finalize() so that the window can still take itself off the log.
        if (winDebug::exists())
            delete winDebug::instance();
        modDebug::finalize();
    }
    // Goes through instance(), so calling it with no window open would make a new, empty one.
    QString text() const { return winDebug::instance()->EditField1()->toPlainText(); }
    // The Memory report's lines, as a second receiver of the log sees them.
    QStringList memoryReport()
    {
        // The click runs the report to its end before it returns, so the lines are complete when
        // the recorder is unsubscribed. The local shared_ptr keeps the recorder alive until its
        // lines are copied out.
        auto recorder = std::make_shared<Recorder>();
        modDebug::subscribe(recorder);
        winDebug::instance()->PushButton3()->click();
        modDebug::unSubscribe(recorder.get());
        return recorder->lines;
    }

    fw::SeamOverride seams;
    bool optionHeld = false;
};

const QString EOL = fw::EndOfLine();

} // namespace

TEST_F(WinDebugTest, TheAccessorMakesOneWindowShownAndSubscribedToTheLog)
{
    winDebug* w = winDebug::instance();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isOpened());
    EXPECT_EQ(winDebug::instance(), w);
    // Stops the test on a mismatch, since the next line reads element 0.
    ASSERT_EQ(modDebug::subscribers.size(), 1u);
    EXPECT_EQ(modDebug::subscribers[0].get(), static_cast<ifDebugReceiver*>(w));

    modDebug::debug(QStringLiteral("first"));
    modDebug::debug(QStringLiteral("second"));
    EXPECT_EQ(text(), "first" + EOL + "second" + EOL);
}

TEST_F(WinDebugTest, ClosingUnsubscribesAndTheNextAccessMakesANewWindow)
{
    // The QPointer turns null when the window is destroyed, which a plain pointer could not show.
    QPointer<winDebug> w = winDebug::instance();
    w->Close();
    // The subscription ends in Close() itself, before the window object is gone.
    EXPECT_TRUE(modDebug::subscribers.empty());
    // No event loop runs here, so the deferred deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(winDebug::exists());
    modDebug::debug(QStringLiteral("nobody listens"));

    winDebug* again = winDebug::instance();
    EXPECT_EQ(modDebug::subscribers.size(), 1u);
    EXPECT_TRUE(again->EditField1()->toPlainText().isEmpty());
}

TEST_F(WinDebugTest, AWindowDestroyedWithoutClosingLeavesNoReceiverBehind)
{
    delete winDebug::instance();
    EXPECT_TRUE(modDebug::subscribers.empty());
    // There is nothing to compare: the test holds if the call returns without touching the deleted
    // window.
    modDebug::debug(QStringLiteral("must not reach a destroyed window"));
}

TEST_F(WinDebugTest, TitleCaptionsGeometryAndWindowButtons)
{
    winDebug* w = winDebug::instance();
    EXPECT_EQ(w->Title(), "Debug");
    // The size leaves 20 pixels to the right of both the text area (20 + 481 = 501) and Clear (421
    // + 80 = 501).
    EXPECT_EQ(w->centralWidget()->size(), QSize(521, 530));
    EXPECT_EQ(w->minimumSize(), QSize(64, 64));
    EXPECT_EQ(w->maximumSize(), QSize(32000, 32000));
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(w->windowMenuBar());

    EXPECT_EQ(w->EditField1()->geometry(), QRect(20, 14, 481, 464));
    EXPECT_EQ(w->PushButton1()->geometry(), QRect(421, 490, 80, 20));
    EXPECT_EQ(w->PushButton2()->geometry(), QRect(20, 490, 80, 20));
    EXPECT_EQ(w->PushButton3()->geometry(), QRect(112, 490, 80, 20));
    EXPECT_EQ(w->PushButton1()->text(), "Clear");
    EXPECT_EQ(w->PushButton2()->text(), "Quit");
    EXPECT_EQ(w->PushButton3()->text(), "Memory");
    for (QWidget* control :
         {static_cast<QWidget*>(w->EditField1()), static_cast<QWidget*>(w->PushButton1()),
          static_cast<QWidget*>(w->PushButton2()), static_cast<QWidget*>(w->PushButton3())})
        EXPECT_EQ(control->font().pointSize(), 10) << control->metaObject()->className();
    EXPECT_TRUE(w->EditField1()->tabChangesFocus());
    EXPECT_EQ(w->EditField1()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Tab order: the text area, then Clear, Quit, Memory (the text area's own parts between).
    QList<QWidget*> order;
    const QList<QWidget*> controls{w->EditField1(), w->PushButton1(), w->PushButton2(),
                                   w->PushButton3()};
    // The focus chain is a ring, so the walk starts behind the text area and ends on coming back
    // to it. Widgets that are not among the four controls are passed over.
    for (QWidget* next = w->EditField1()->nextInFocusChain(); next != w->EditField1();
         next = next->nextInFocusChain()) {
        if (controls.contains(next))
            order << next;
    }
    // The walk never visits its own starting point, so the text area is left out of the expected
    // list too.
    EXPECT_EQ(order, controls.mid(1));
}

TEST_F(WinDebugTest, TheTextAreaGrowsAndTheButtonsKeepTheirDistanceToTheLowerRightCorner)
{
    winDebug* w = winDebug::instance();
    // The content becomes 100 wider and 50 higher than 521 x 530. The text area takes that up as
    // size (481 + 100 = 581, 464 + 50 = 514), the buttons as position: Quit moves from 20, 490 to
    // 120, 540.
    w->centralWidget()->resize(621, 580);
    EXPECT_EQ(w->EditField1()->geometry(), QRect(20, 14, 581, 514));
    EXPECT_EQ(w->PushButton1()->geometry(), QRect(521, 540, 80, 20));
    EXPECT_EQ(w->PushButton2()->geometry(), QRect(120, 540, 80, 20));
    EXPECT_EQ(w->PushButton3()->geometry(), QRect(212, 540, 80, 20));
}

TEST_F(WinDebugTest, ALineLandsAtTheEndWhateverTheUserSelected)
{
    winDebug* w = winDebug::instance();
    QPlainTextEdit* edit = w->EditField1();
    edit->setPlainText(QStringLiteral("alpha") + EOL + QStringLiteral("beta") + EOL);
    QTextCursor selection(edit->document());
    // Positions 2 to 8 cover "pha", the line break and "be". Typing over this selection would
    // leave "algamma" in the text, so the test shows that the cursor is moved to the end first.
    selection.setPosition(2);
    selection.setPosition(8, QTextCursor::KeepAnchor);
    edit->setTextCursor(selection);

    w->handleMessage(QStringLiteral("gamma"));

    const QString expected = "alpha" + EOL + "beta" + EOL + "gamma" + EOL;
    EXPECT_EQ(edit->toPlainText(), expected);
    EXPECT_FALSE(edit->textCursor().hasSelection());
    // The cursor ends behind the last line break, ready for the next line.
    EXPECT_EQ(edit->textCursor().position(), expected.size());
}

TEST_F(WinDebugTest, LinesArrivingWhileHiddenAreLostForGood)
{
    winDebug* w = winDebug::instance();
    w->handleMessage(QStringLiteral("shown"));
    w->hide();
    // Tried both directly and through the log: the window drops the line itself, whichever way it
    // comes, and does not save it for the next show().
    w->handleMessage(QStringLiteral("lost"));
    modDebug::debug(QStringLiteral("lost too"));
    EXPECT_EQ(modDebug::subscribers.size(), 1u); // still subscribed while hidden
    w->show();
    EXPECT_EQ(text(), "shown" + EOL);
}

TEST_F(WinDebugTest, ClearEmptiesTheTextSoTheNextLineIsAllThereIs)
{
    winDebug* w = winDebug::instance();
    w->handleMessage(QStringLiteral("old"));
    w->PushButton1()->click();
    EXPECT_TRUE(text().isEmpty());
    w->handleMessage(QStringLiteral("new"));
    EXPECT_EQ(text(), "new" + EOL);
}

TEST_F(WinDebugTest, SelectAllSelectsEverythingAndReportsTheCommandNotHandled)
{
    winDebug* w = winDebug::instance();
    // With no text there is nothing to select, and the answer is false here as well as below, so
    // the result says nothing about whether a selection was made.
    EXPECT_FALSE(w->menuHandlers().invoke(QStringLiteral("EditSelectAll")));
    EXPECT_FALSE(w->EditField1()->textCursor().hasSelection());

    w->handleMessage(QStringLiteral("one"));
    w->handleMessage(QStringLiteral("two"));
    EXPECT_FALSE(w->menuHandlers().invoke(QStringLiteral("EditSelectAll")));
    const QTextCursor cursor = w->EditField1()->textCursor();
    EXPECT_EQ(cursor.selectionStart(), 0);
    // "one" and "two" with their line ends make 8 characters, so the selection runs from 0 to 8
    // and takes in the last line break.
    EXPECT_EQ(cursor.selectionEnd(), text().size());
}

struct MemoryLineCase {
    int objects;
    qint64 bytes;
    const char* line;
};

// Does not build on WinDebugTest: memorySummaryLine is static and needs neither a window nor the
// log.
class WinDebugMemoryLine : public ::testing::TestWithParam<MemoryLineCase> {};

TEST_P(WinDebugMemoryLine, GivesMegabytesWithTwoDecimalsAndNoBlankBeforeMB)
{
    EXPECT_EQ(winDebug::memorySummaryLine(GetParam().objects, GetParam().bytes).toStdString(),
              GetParam().line);
}

// A megabyte is 1048576 bytes, so the step from 0.00 to 0.01 lies at 5242.88 bytes, between the
// 5000 and 5243 rows. In the row for 42 objects, 2.995001 rounds up into the whole part and gives
// 3.00. The last row is 3 * 2^30 bytes, more than a 32-bit int holds, hence the qint64.
INSTANTIATE_TEST_SUITE_P(
    Table, WinDebugMemoryLine,
    ::testing::Values(MemoryLineCase{0, 0, "0 objects - 0.00MB"},
                      MemoryLineCase{3, 5 * 1024 * 1024, "3 objects - 5.00MB"},
                      MemoryLineCase{1, 1536 * 1024, "1 objects - 1.50MB"},
                      MemoryLineCase{7, 5000, "7 objects - 0.00MB"}, // 0.0048: rounds down
                      MemoryLineCase{7, 5243, "7 objects - 0.01MB"}, // 0.0050001: rounds up
                      MemoryLineCase{42, 2 * 1048576 + 1043334, "42 objects - 3.00MB"},
                      MemoryLineCase{1234, qint64{3} << 30, "1234 objects - 3072.00MB"}));

TEST_F(WinDebugTest, MemoryWithoutOptionLogsOnlyTheSummary)
{
    winDebug::instance();
    const QStringList lines = memoryReport();
    ASSERT_EQ(lines.size(), 1);
    // Only the form is checked, because the count and the size depend on what is alive at that
    // moment.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+ objects - \\d+\\.\\d\\dMB$"))
                    .match(lines[0])
                    .hasMatch())
        << lines[0].toStdString();
    EXPECT_TRUE(text().startsWith(lines[0] + EOL));
}

TEST_F(WinDebugTest, MemoryWithOptionListsEveryLiveObjectAfterTheSummary)
{
    winDebug::instance();
    const auto picture = fw::Picture::create(4, 4);
    // A second holder of the same picture, which is why its line must end in 2. The variable is
    // otherwise not used, but removing it would change the expected count.
    const auto alsoHeld = picture;
    fw::PluginClassRecord record;
    record.name = QStringLiteral("ImageComparer");
    const fw::PluginObject plugin({&record});
    optionHeld = true;

    const QStringList lines = memoryReport();

    ASSERT_FALSE(lines.isEmpty());
    // Takes the text before the first blank, so "12 objects - ..." gives 12 and the report must
    // have 13 lines.
    const int count = lines[0].section(QLatin1Char(' '), 0, 0).toInt();
    EXPECT_EQ(lines.size(), count + 1);
    // Three blanks, the object's number, its class name and its reference count, parted by " >> ".
    const QRegularExpression objectLine(QStringLiteral("^   (\\d+) >> (\\S+) >> (\\d+)$"));
    // Starting at 0 also demands that the first number is at least 1, since each must be greater
    // than the one before.
    qulonglong previousId = 0;
    QStringList objects;
    for (const QString& line : lines.mid(1)) {
        const auto match = objectLine.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        EXPECT_GT(match.captured(1).toULongLong(), previousId); // in registration order
        previousId = match.captured(1).toULongLong();
        // The number is left out, as it depends on how many objects were registered earlier.
        objects << match.captured(2) + QStringLiteral(" >> ") + match.captured(3);
    }
    EXPECT_TRUE(objects.contains("winDebug >> 1"));
    EXPECT_TRUE(objects.contains("Picture >> 2"));
    EXPECT_TRUE(objects.contains("ImageComparer >> 1"));
}

TEST_F(WinDebugTest, MemoryIsLostWhileLoggingIsOff)
{
    winDebug::instance();
    modDebug::gDebuggingON = false;
    optionHeld = true;
    EXPECT_TRUE(memoryReport().isEmpty());
    // The report reaches the window only by way of the log, so switching the log off silences the
    // window too, even with Option held.
    EXPECT_TRUE(text().isEmpty());
    modDebug::gDebuggingON = true;
}

namespace {

// Counts the close events, so that the test can tell that quitting raises exactly one.
class QuitRecorder : public fw::Application {
public:
    int closeCount = 0;

protected:
    void Event_Close() override { ++closeCount; }
};

} // namespace

TEST_F(WinDebugTest, QuitEndsTheApplicationWithStatusZeroClosingTheWindow)
{
    QuitRecorder app;
    app.registerAsApplication();
    QPointer<winDebug> w;
    // Runs once the event loop has started, so the click on Quit meets a running loop. The window
    // is made in there as well.
    QTimer::singleShot(0, &app, [&] {
        winDebug* const window = winDebug::instance();
        w = window;
        window->PushButton2()->click();
    });
    // Only a safety net for a Quit that never comes; the status tells the two apart.
    QTimer::singleShot(10000, &app, [&] { app.Quit(7); });
    EXPECT_EQ(app.runEventLoop(), 0);
    EXPECT_EQ(app.closeCount, 1);
    // The loop may or may not have carried out the deferred deletion before it ended, so both a
    // destroyed and a merely closed window are accepted. The deletion is then forced before
    // exists() is asked.
    const winDebug* const closed = w.data();
    EXPECT_TRUE(closed == nullptr || closed->isClosed());
    EXPECT_TRUE(modDebug::subscribers.empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(winDebug::exists());
}
