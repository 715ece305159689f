// The zoom strip: typing within 25..200 only, the key filter, stepping through the presets,
// the fit buttons and rows with the owner's answer, the silent and reporting setValue, and
// enabling. The owner is a log of events; beeps and "focus to the window" go through seams.

#include "controls/zoomCtrl.h"

#include "core/ProjectPictures.h"
#include "framework/files/FolderItem.h"
#include "framework/files/SpecialFolders.h"
#include "framework/seams/Seams.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Drives one opened zoomCtrl as a user would, through key events, button clicks and picked rows,
// and records what comes back. Signals and the owner's callback go into one log, so a test can
// check the order between "mode" and "val" entries as well as their presence. Beeps and focus
// moves are only counted. A test sets fitAnswer before it chooses a fit, because the callback
// returns that value during the click.
class ZoomCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is set before the control is opened, and it is process-wide state, so
        // TearDown clears it again for whatever test runs next.
        fw::setResourcesFolder(fw::FolderItem::FromPath(QStringLiteral(QV_BUILT_RESOURCES)));
        seams->beep = [this] { ++beeps; };
        seams->focusWindowItself = [this](QWidget*) { ++focusMoves; };
        QObject::connect(&ctrl, &zoomCtrl::valChangedEvent,
                         [this](qint32 v) { log.push_back("val " + std::to_string(v)); });
        QObject::connect(&ctrl, &zoomCtrl::Open2, [this] { log.push_back("Open2"); });
        // The owner's side of a fit: it receives the mode number and returns the zoom that fits.
        // Since fitAnswer is read at call time, a test can change the answer between two clicks
        // without installing a new callback.
        ctrl.modeSetEvent = [this](qint32 mode) {
            log.push_back("mode " + std::to_string(mode));
            return fitAnswer;
        };
        fw::Control::openControlsOf(&ctrl);
        // Opening already logs "mode 0" and "Open2". Clearing here lets the tests compare the
        // whole log with only their own events.
        log.clear();
    }
    void TearDown() override { fw::setResourcesFolder(nullptr); }

    QLineEdit* edit() { return ctrl.ComboBox1->lineEdit(); }
    QString text() { return ctrl.ComboBox1->currentText(); }

    // Replaces the text one key at a time. The events go to the combo box, not its line edit, so
    // they meet the key filter. Only the characters 0 to 9 work, because the key code is computed
    // as an offset from Key_0: '7' gives Qt::Key_0 + 7. Nothing is committed until key() sends
    // Return, Enter or Tab.
    void type(const QString& digits)
    {
        edit()->clear();
        for (const QChar c : digits) {
            QKeyEvent event(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier,
                            QString(c));
            QApplication::sendEvent(ctrl.ComboBox1, &event);
        }
    }
    void key(int qtKey, const QString& keyText = {})
    {
        QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier, keyText);
        QApplication::sendEvent(ctrl.ComboBox1, &event);
    }
    // The user picks a row of the list.
    void pick(int row)
    {
        ctrl.ComboBox1->setCurrentIndex(row);
        // Qt emits activated only for a choice made by the user, so setCurrentIndex alone would
        // not look like a pick. The signal is sent by hand after the row has changed, the order a
        // real choice has.
        emit ctrl.ComboBox1->activated(row);
    }
    std::vector<bool> pressed()
    {
        // The order is width, height, page, so {true, false, false} means that only the width
        // button is down.
        return {ctrl.bbFitWidth->value(), ctrl.bbFitHeight->value(), ctrl.bbFitPage->value()};
    }

    // Declared before ctrl, so it is destroyed after it and the overrides are still in place while
    // the control goes away.
    fw::SeamOverride seams;
    zoomCtrl ctrl;
    Log log;
    int beeps = 0;
    int focusMoves = 0;
    // Zero stands for an owner with nothing to fit, so a test that expects a new zoom has to set a
    // positive answer first.
    qint32 fitAnswer = 0;
};

TEST_F(ZoomCtrlTest, OpenShowsOneHundredPercentClearsTheModesAndRaisesOpen2Last)
{
    // A second control is needed because SetUp has already opened ctrl and thrown away its opening
    // events. The handlers are connected before openControlsOf so that they catch them.
    zoomCtrl fresh;
    Log events;
    QObject::connect(&fresh, &zoomCtrl::valChangedEvent,
                     [&](qint32 v) { events.push_back("val " + std::to_string(v)); });
    QObject::connect(&fresh, &zoomCtrl::Open2, [&] { events.push_back("Open2"); });
    fresh.modeSetEvent = [&](qint32 mode) {
        events.push_back("mode " + std::to_string(mode));
        return 0;
    };
    EXPECT_EQ(fresh.currentMode, zoomCtrl::kNoModeYet);
    fw::Control::openControlsOf(&fresh);

    // There is no "val 100" entry: the starting zoom is shown without being reported. Owners that
    // need it have to read getCurrentVal() once Open2 arrives.
    EXPECT_EQ(events, (Log{"mode 0", "Open2"}));
    EXPECT_EQ(fresh.ComboBox1->currentText(), "100 %");
    EXPECT_EQ(fresh.ComboBox1->ListIndex(), 3);
    EXPECT_EQ(fresh.getCurrentVal(), 100);
    EXPECT_EQ(fresh.currentMode, 0);
    EXPECT_FALSE(fresh.bbFitWidth->value() || fresh.bbFitHeight->value()
                 || fresh.bbFitPage->value());
    EXPECT_EQ(fresh.bbFitPage->iconPicture(), ProjectPictures::fitPageNormal());
    // Without this check the icon comparison above would also pass if both pictures were null, for
    // instance when the resources could not be loaded.
    ASSERT_NE(ProjectPictures::fitPageNormal(), nullptr);

    // The list: twelve presets tagged with their value, a separator, the three fit rows.
    const auto* box = fresh.ComboBox1;
    ASSERT_EQ(box->ListCount(), 16);
    const QStringList presets = {"25 %",  "50 %",  "75 %",  "100 %", "125 %", "150 %",
                                 "175 %", "200 %", "300 %", "400 %", "500 %", "600 %"};
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(box->itemText(row), presets[row]);
        // The expected tag is taken from the label: "125 %" splits at the blank into "125" and
        // "%", which gives 125.
        EXPECT_EQ(box->RowTag(row).IntegerValue(), presets[row].split(' ')[0].toInt());
    }
    // The sign of the tag tells the rows apart: presets are positive, the separator is 0, and the
    // fit rows carry the same negative numbers that the owner receives as modes.
    EXPECT_EQ(box->RowTag(12).IntegerValue(), 0);
    EXPECT_EQ(box->itemText(13), "Fit Width");
    EXPECT_EQ(box->itemText(14), "Fit Height");
    EXPECT_EQ(box->itemText(15), "Fit Page");
    EXPECT_EQ(box->RowTag(13).IntegerValue(), -1);
    EXPECT_EQ(box->RowTag(14).IntegerValue(), -2);
    EXPECT_EQ(box->RowTag(15).IntegerValue(), -3);
}

struct TypedCase {
    const char* typed;
    int key;
    bool accepted;
};

TEST_F(ZoomCtrlTest, TypedValuesCommitOnlyWithinTwentyFiveToTwoHundred)
{
    // Both ends of the range belong to it: 25 and 200 pass, 24 and 201 do not. All three commit
    // keys appear, and Return and Tab are tried with good and bad values. Empty text counts as out
    // of range, not as "no change".
    const TypedCase cases[] = {
        {"150", Qt::Key_Return, true},
        {"25", Qt::Key_Enter, true},
        {"200", Qt::Key_Tab, true},
        {"24", Qt::Key_Return, false},
        {"201", Qt::Key_Tab, false},
        {"", Qt::Key_Return, false},
        {"0", Qt::Key_Return, false},
        // Beyond the integer range: would wrap round to 100 if read modulo 2^32.
        {"4294967396", Qt::Key_Return, false},
        {"18446744073709551716", Qt::Key_Return, false},
        {"99999999999999999999999999999999999999999999999999999999", Qt::Key_Return, false},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.key));
        ctrl.setValue(100, false);
        log.clear();
        // The reset has to follow setValue(100, false), since the reporting form logs "val 100"
        // and moves the focus itself.
        beeps = focusMoves = 0;

        type(QString::fromLatin1(c.typed));
        // An out-of-range number may stand in the box while it is being typed. The range is judged
        // only when a commit key arrives, otherwise "150" could not be entered by way of "1" and
        // "15".
        EXPECT_EQ(text(), QString::fromLatin1(c.typed));
        key(c.key);
        if (c.accepted) {
            const int v = QString::fromLatin1(c.typed).toInt();
            EXPECT_EQ(log, (Log{"val " + std::to_string(v)}));
            EXPECT_EQ(text(), QStringLiteral("%1 %").arg(v));
            EXPECT_EQ(ctrl.getCurrentVal(), v);
            EXPECT_EQ(focusMoves, 1);
            EXPECT_EQ(beeps, 0);
        } else {
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(beeps, 1);
            EXPECT_EQ(text(), "100 %");
            // The restored text comes back selected, so the user's next digit replaces it instead
            // of being added to "100 %".
            EXPECT_EQ(edit()->selectedText(), "100 %");
            EXPECT_EQ(ctrl.getCurrentVal(), 100);
            EXPECT_EQ(focusMoves, 0);
        }
    }
}

TEST_F(ZoomCtrlTest, ARejectedEntryBringsBackTheValueOnDisplay)
{
    ctrl.setValue(150, false);
    // The silent form also sets the value that a rejection restores. 300 is above the typing limit
    // of 200, so the restored value does not have to be one that could be typed.
    ctrl.setValue(300, true);
    type("999");
    key(Qt::Key_Return);
    EXPECT_EQ(text(), "300 %");

    // A fit the owner could not answer leaves the last good value too.
    fitAnswer = 0;
    ctrl.setMode(zoomCtrl::kFitPage);
    type("7");
    key(Qt::Key_Return);
    EXPECT_EQ(text(), "300 %");
    EXPECT_EQ(ctrl.getCurrentVal(), 300);
}

TEST_F(ZoomCtrlTest, KeyFilterLetsDigitsAndEditingKeysThroughAndSoundsForTheRest)
{
    type("12");
    key(Qt::Key_Backspace);
    EXPECT_EQ(text(), "1");
    // Left puts the caret before the "1", so the 5 lands in front and gives "51". Right then moves
    // it behind the "1", and the 0 makes "510". The text therefore proves that the arrow keys
    // really moved the caret.
    key(Qt::Key_Left);
    key(Qt::Key_5, "5");
    EXPECT_EQ(text(), "51");
    key(Qt::Key_Right);
    key(Qt::Key_0, "0");
    EXPECT_EQ(text(), "510");
    EXPECT_EQ(beeps, 0);

    // A blank is swallowed silently.
    key(Qt::Key_Space, " ");
    EXPECT_EQ(text(), "510");
    EXPECT_EQ(beeps, 0);
    // Modifier keys alone are no keys of their own.
    key(Qt::Key_Shift);
    EXPECT_EQ(beeps, 0);

    // Anything else sounds and is swallowed.
    const std::pair<int, const char*> others[] = {{Qt::Key_A, "a"},       {Qt::Key_Period, "."},
                                                  {Qt::Key_Percent, "%"}, {Qt::Key_Minus, "-"},
                                                  {Qt::Key_Escape, ""},   {Qt::Key_Delete, ""}};
    for (const auto& [qtKey, keyText] : others)
        key(qtKey, QString::fromLatin1(keyText));
    // One beep for each of the six keys. Escape and Delete are among them, so neither cancels the
    // entry nor removes a character, and "510" stays uncommitted.
    EXPECT_EQ(beeps, 6);
    EXPECT_EQ(text(), "510");
    EXPECT_TRUE(log.empty());
}

TEST_F(ZoomCtrlTest, UpAndDownMoveTheCaretToTheEndsOfTheTextAndNeverStepThroughTheRows)
{
    type("51");
    const int row = ctrl.ComboBox1->ListIndex();
    // A plain QComboBox would step to another row on Up and Down and overwrite the typed text.
    // Here the next digit shows where the caret went: 0 lands at the start for "051", then 7 at
    // the end for "0517".
    key(Qt::Key_Up);
    key(Qt::Key_0, "0");
    EXPECT_EQ(text(), "051");
    key(Qt::Key_Down);
    key(Qt::Key_7, "7");
    EXPECT_EQ(text(), "0517");
    EXPECT_EQ(ctrl.ComboBox1->ListIndex(), row);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(beeps, 0);
}

TEST_F(ZoomCtrlTest, TabCommitsWithoutMovingTheFocusToAnotherControl)
{
    // Whether focus moves can only be seen in a shown window with a second widget to receive it,
    // so this test builds its own control. The seams are not tied to one control, so its beeps and
    // focus moves reach the fixture's counters as well.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* owned = new zoomCtrl;
    auto* next = new QLineEdit;
    layout->addWidget(owned);
    layout->addWidget(next);
    window.show();
    QApplication::setActiveWindow(&window);
    owned->ComboBox1->setFocus();
    ASSERT_TRUE(owned->ComboBox1->hasFocus());

    owned->ComboBox1->lineEdit()->setText("300");
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(owned->ComboBox1, &tab);
    EXPECT_EQ(beeps, 1);
    // Tab is consumed even when the value is refused. Otherwise Qt would treat it as focus
    // navigation and move on to the line edit.
    EXPECT_TRUE(owned->ComboBox1->hasFocus());
    EXPECT_FALSE(next->hasFocus());

    owned->ComboBox1->lineEdit()->setText("150");
    QApplication::sendEvent(owned->ComboBox1, &tab);
    EXPECT_EQ(owned->getCurrentVal(), 150);
    EXPECT_FALSE(next->hasFocus());
    EXPECT_EQ(focusMoves, 1);
}

struct StepCase {
    const char* shown; // the box's text, typed and not committed
    bool plus;
    int committed; // 0: only the alert
};

// The step goes to the nearest preset strictly above or below the number shown, so 130 goes to 150
// or 125, while 150 itself goes on to 175. A trailing " %" is ignored and empty text reads as 0,
// which makes plus give 25. With no preset further in that direction there is only a beep.
TEST_F(ZoomCtrlTest, PlusAndMinusStepToTheNextPresetFromTheTextInTheBox)
{
    // clang-format off
    const StepCase cases[] = {
        {"130", true, 150},   {"130", false, 125}, {"200 %", true, 300},
        {"150", true, 175},   {"150", false, 125}, {"600", true, 0},
        {"900", true, 0},     {"25", false, 0},    {"10", false, 0},
        {"10", true, 25},     {"700", false, 600}, {"", true, 25},
        // Beyond the integer range the text reads as the largest value, not a wrapped one.
        {"4294967396", true, 0}, {"4294967396", false, 600},
    };
    // clang-format on
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + (c.plus ? " plus" : " minus"));
        log.clear();
        beeps = 0;
        // The text is set without committing it, so the step must start from what is shown. In the
        // third case 125 is still committed from the case before, yet "200 %" and plus gives 300,
        // not 150.
        ctrl.ComboBox1->setEditText(QString::fromLatin1(c.shown));
        (c.plus ? ctrl.bbPlus : ctrl.bbMinus)->click();
        if (c.committed > 0) {
            EXPECT_EQ(log, (Log{"val " + std::to_string(c.committed)}));
            EXPECT_EQ(text(), QStringLiteral("%1 %").arg(c.committed));
            EXPECT_EQ(beeps, 0);
        } else {
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(beeps, 1);
        }
    }
}

TEST_F(ZoomCtrlTest, FitButtonsAndRowsAskTheOwnerAndCommitItsAnswerOnce)
{
    struct FitCase {
        const char* how;
        int mode;
        std::function<void()> choose;
    };
    const FitCase cases[] = {
        {"width button", -1, [this] { ctrl.bbFitWidth->click(); }},
        {"height button", -2, [this] { ctrl.bbFitHeight->click(); }},
        {"page button", -3, [this] { ctrl.bbFitPage->click(); }},
        {"width row", -1, [this] { pick(13); }},
        {"height row", -2, [this] { pick(14); }},
        {"page row", -3, [this] { pick(15); }},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.how);
        // The silent form gives each round a baseline other than 87 without adding a report. The
        // log still needs clearing, because it holds the "mode" entry of the round before.
        ctrl.setValue(100, true);
        log.clear();
        focusMoves = 0;

        fitAnswer = 87;
        c.choose();
        // The owner is asked first and its answer is then reported exactly once, whether the fit
        // came from a button or from a row.
        EXPECT_EQ(log, (Log{"mode " + std::to_string(c.mode), "val 87"}));
        EXPECT_EQ(text(), "87 %");
        EXPECT_EQ(ctrl.getCurrentVal(), 87);
        // Without mModesStick the fit is a single action: the mode is back at 0 and no button
        // stays down, which is why choosing the same fit again asks the owner again.
        EXPECT_EQ(ctrl.currentMode, 0);
        EXPECT_EQ(pressed(), (std::vector<bool>{false, false, false}));
        // Only a lower bound is checked, so a button and a row need not move the focus the same
        // number of times.
        EXPECT_GE(focusMoves, 1);

        // The same fit again acts again; an owner with nothing to fit changes nothing.
        log.clear();
        fitAnswer = 0;
        c.choose();
        EXPECT_EQ(log, (Log{"mode " + std::to_string(c.mode)}));
        EXPECT_EQ(text(), "87 %");
        EXPECT_EQ(ctrl.getCurrentVal(), 87);
    }
}

TEST_F(ZoomCtrlTest, AFitAnswerOfZeroOrBelowChangesNothing)
{
    for (const qint32 answer : {0, -1, -87}) {
        SCOPED_TRACE(answer);
        ctrl.setValue(150, true);
        log.clear();
        fitAnswer = answer;
        ctrl.bbFitPage->click();
        EXPECT_EQ(log, (Log{"mode -3"}));
        EXPECT_EQ(text(), "150 %");
        EXPECT_EQ(ctrl.getCurrentVal(), 150);
        // A rejected entry still brings back the zoom on display.
        type("300");
        // 300 is above the typing limit, so it is rejected and the last good zoom returns. Seeing
        // 150 here shows that the refused answer was not stored in its place.
        key(Qt::Key_Return);
        EXPECT_EQ(text(), "150 %");
    }
}

TEST_F(ZoomCtrlTest, WithoutAnOwnerAFitChangesNothing)
{
    zoomCtrl alone;
    fw::Control::openControlsOf(&alone);
    // modeSetEvent is left unset on this control, so the click has to cope without a callback and
    // keep the 100 that opening set.
    alone.bbFitPage->click();
    EXPECT_EQ(alone.getCurrentVal(), 100);
    EXPECT_EQ(alone.ComboBox1->currentText(), "100 %");
}

TEST_F(ZoomCtrlTest, StickyModesKeepTheirButtonPressedUntilAStepOrPresetReleasesIt)
{
    ctrl.mModesStick = true;
    fitAnswer = 64;
    ctrl.bbFitWidth->click();
    EXPECT_EQ(log, (Log{"mode -1", "val 64"}));
    EXPECT_EQ(ctrl.currentMode, -1);
    EXPECT_EQ(pressed(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(ctrl.bbFitWidth->iconPicture(), ProjectPictures::fitWidthSelected());
    EXPECT_EQ(ctrl.bbFitHeight->iconPicture(), ProjectPictures::fitHeightNormal());

    // A second click on the pressed button does nothing.
    log.clear();
    ctrl.bbFitWidth->click();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pressed(), (std::vector<bool>{true, false, false}));

    // Another fit moves the pressed state.
    ctrl.bbFitPage->click();
    EXPECT_EQ(pressed(), (std::vector<bool>{false, false, true}));

    // Plus releases the mode before it steps.
    log.clear();
    ctrl.bbPlus->click();
    // The owner hears that the fit is released before it hears the new zoom. The step starts from
    // the fitted 64, so the next preset is 75.
    EXPECT_EQ(log, (Log{"mode 0", "val 75"}));
    EXPECT_EQ(pressed(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(ctrl.bbFitPage->iconPicture(), ProjectPictures::fitPageNormal());

    // A preset row too.
    ctrl.bbFitHeight->click();
    log.clear();
    // Rows count from 0, so row 8 is "300 %". The pick logs "mode 0" first because the height fit
    // was still held.
    pick(8);
    EXPECT_EQ(log, (Log{"mode 0", "val 300"}));
    EXPECT_EQ(ctrl.currentMode, 0);
}

TEST_F(ZoomCtrlTest, PresetRowsCommitBeyondTheTypingRange)
{
    pick(8);
    // The limit of 200 applies to typed text only. No "mode 0" comes first here, because no fit
    // was being held.
    EXPECT_EQ(log, (Log{"val 300"}));
    EXPECT_EQ(text(), "300 %");
    EXPECT_EQ(focusMoves, 1);
}

TEST_F(ZoomCtrlTest, SilentSetValueShowsWithoutReportingAndTheOtherReports)
{
    ctrl.setValue(300, true);
    EXPECT_EQ(text(), "300 %");
    EXPECT_EQ(ctrl.ComboBox1->ListIndex(), 8);
    EXPECT_EQ(ctrl.getCurrentVal(), 300);

    ctrl.setValue(137, true);
    EXPECT_EQ(text(), "137 %");
    // 137 is not a preset, so the selected row stays at the earlier 300 while the text changes.
    // ListIndex() is therefore no way to read the zoom; getCurrentVal() is.
    EXPECT_EQ(ctrl.ComboBox1->ListIndex(), 8);
    EXPECT_EQ(ctrl.getCurrentVal(), 137);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(focusMoves, 0);

    ctrl.setValue(400, false);
    EXPECT_EQ(log, (Log{"val 400"}));
    EXPECT_EQ(text(), "400 %");
    EXPECT_EQ(focusMoves, 1);
    // setValue leaves the fit mode alone.
    EXPECT_EQ(ctrl.currentMode, 0);
}

TEST_F(ZoomCtrlTest, DisabledChildrenTakeTheContainersStateAgainWhenTheWindowActivates)
{
    const std::vector<QWidget*> children = {ctrl.bbMinus,    ctrl.bbPlus,      ctrl.ComboBox1,
                                            ctrl.bbFitWidth, ctrl.bbFitHeight, ctrl.bbFitPage};
    ctrl.setEnabled(false);
    for (QWidget* child : children)
        EXPECT_FALSE(child->isEnabled());
    // setEnabled(false) reaches the children but leaves the container enabled, so isEnabled() on
    // the control does not tell whether its parts can be used.
    EXPECT_TRUE(ctrl.isEnabled());

    QEvent activate(QEvent::WindowActivate);
    // On activation the children copy the container's state, which is still enabled. A disabling
    // made through setEnabled therefore lasts only until the window next becomes active.
    QApplication::sendEvent(&ctrl, &activate);
    for (QWidget* child : children)
        EXPECT_TRUE(child->isEnabled());
}

} // namespace
