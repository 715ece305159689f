// The PDF 2 offsets sheet: live changes, OK and Cancel, typed values, bounds.

#include "ControllerTestSupport.h"
#include "LengthKeys.h"
#include "controls/gaUnitsContainerWithArrows.h"
#include "controls/gaUnitsEditField.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/UpDownArrows.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace controllertest;
using Params = modGlobals::pdfRasterizationParams;

// Fixture for driving the modal sheet against an engine that starts with offsets of 3 and -4
// points. A test hands runSheet a callback that types and presses buttons while the sheet is up,
// then compares the engine's raster parameters and the notifications in log with what it expects.
class OffsetsSheet : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        window();
        engine().setUOM(0); // typed numbers are points
        // The engine gets the address of this object, so it must stay in place until TearDown
        // unsubscribes it.
        listener.emplace("L", log);
        engine().subscribe(&*listener);
        Params p = engine().getRasterParams();
        p.pdf2OffsetX = 3.0;
        p.pdf2OffsetY = -4.0;
        p.toleranceVal = 0.4;
        engine().setRasterParams(p);
        // Read back from the engine rather than copied from p, so it is the block the engine
        // really holds.
        start = engine().getRasterParams();
    }
    void TearDown() override
    {
        // Done while the listener still exists: the engine must not be left with the address of a
        // destroyed object.
        engine().unsubscribe(&*listener);
        ControllerTest::TearDown();
    }

    // Runs the sheet; `inside` acts while it is up (and must press a button).
    bool runSheet(const std::function<void(winSetPDF2Offsets&)>& inside)
    {
        winSetPDF2Offsets* sheet = winSetPDF2Offsets::instance();
        // Queued first because setOffestsOK does not return until the sheet is left. The zero
        // timer fires once events run inside that call.
        QTimer::singleShot(0, sheet, [this, sheet, inside] {
            inside(*sheet);
            // Taken after the button press but before setOffestsOK returns, so a restore made on
            // the way out shows up as the difference from the final count.
            paramsChangesWhileUp = enginetest::countOf(log, "L:paramsChanged");
        });
        return sheet->setOffestsOK(&window());
    }
    // Selecting the old text first makes the keys replace it. The text stays pending until
    // something commits it, such as commit, Return or the sheet's OK.
    static void typeInto(gaUnitsContainerWithArrows* field, const QString& text)
    {
        field->gaUnitsEditField1->setFocus();
        field->gaUnitsEditField1->selectAll();
        lengthtests::type(field->gaUnitsEditField1, text);
    }
    static void commit(gaUnitsContainerWithArrows* field)
    {
        field->gaUnitsEditField1->commitTyping();
    }
    int paramsChanges() const { return enginetest::countOf(log, "L:paramsChanged"); }

    std::optional<enginetest::RecordingListener> listener;
    Params start;
    int paramsChangesWhileUp = 0;
};

TEST_F(OffsetsSheet, LayoutAndTheEnginesUnit)
{
    // The sheet takes over the engine's unit, here inches, while getValueInPoints still gives 3
    // and -4 points.
    engine().setUOM(2);
    const bool ok = runSheet([](winSetPDF2Offsets& s) {
        EXPECT_EQ(s.StaticText3->text(), "Offsets of PDF 2 relatvie to PDF 1");
        EXPECT_EQ(s.size(), QSize(250, 150));
        EXPECT_EQ(s.gaUnitsContainerWithArrowsX->geometry(), QRect(88, 44, 103, 23));
        EXPECT_EQ(s.gaUnitsContainerWithArrowsY->geometry(), QRect(88, 75, 103, 23));
        EXPECT_EQ(s.pbOK->geometry(), QRect(171, 110, 59, 20));
        EXPECT_EQ(s.pbCancel->geometry(), QRect(99, 110, 60, 20));
        EXPECT_TRUE(s.pbOK->isDefault());
        EXPECT_TRUE(s.isModal());
        EXPECT_EQ(s.gaUnitsContainerWithArrowsX->gaUnitsEditField1->units(), 2);
        EXPECT_EQ(s.gaUnitsContainerWithArrowsX->getValueInPoints(), 3.0);
        EXPECT_EQ(s.gaUnitsContainerWithArrowsY->getValueInPoints(), -4.0);
        s.reject(); // Escape leaves nothing
        EXPECT_TRUE(s.isVisible());
        // Needed after the refused reject, or the sheet would stay up and runSheet would not
        // return.
        s.pbOK->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(winSetPDF2Offsets::existing(), nullptr);
}

TEST_F(OffsetsSheet, Outcomes)
{
    struct Case {
        const char* what;
        std::function<void(winSetPDF2Offsets&)> inside;
        bool ok;
        double x, y;
        int changesAfterHiding; // paramsChanged after the sheet was left
    };
    // The edits are live: a committed value reaches the engine while the sheet is up. Cancel then
    // has to put the old offsets back, which costs one notification after the callback, as with Y
    // going from -4 to 9. With no difference to undo it sends none.
    const Case cases[] = {
        {"OK without a change", [](auto& s) { s.pbOK->click(); }, true, 3.0, -4.0, 0},
        {"Cancel without a change", [](auto& s) { s.pbCancel->click(); }, false, 3.0, -4.0, 0},
        {"OK after a change",
         [](auto& s) {
             typeInto(s.gaUnitsContainerWithArrowsX, "-20");
             commit(s.gaUnitsContainerWithArrowsX);
             s.pbOK->click();
         },
         true, -20.0, -4.0, 0},
        {"Y changed, then Cancel restores everything",
         [](auto& s) {
             typeInto(s.gaUnitsContainerWithArrowsY, "9");
             commit(s.gaUnitsContainerWithArrowsY);
             s.pbCancel->click();
         },
         false, 3.0, -4.0, 1},
        {"X changed and set back, then Cancel",
         [](auto& s) {
             typeInto(s.gaUnitsContainerWithArrowsX, "8");
             commit(s.gaUnitsContainerWithArrowsX);
             // Back at the starting 3, so Cancel finds nothing to restore.
             typeInto(s.gaUnitsContainerWithArrowsX, "3");
             commit(s.gaUnitsContainerWithArrowsX);
             s.pbCancel->click();
         },
         false, 3.0, -4.0, 0},
        {"typed, then OK",
         [](auto& s) {
             // No commit before OK: the button has to take the pending text itself.
             typeInto(s.gaUnitsContainerWithArrowsX, "12");
             s.pbOK->click();
         },
         true, 12.0, -4.0, 0},
        {"typed, then Cancel",
         [](auto& s) {
             typeInto(s.gaUnitsContainerWithArrowsX, "12");
             s.pbCancel->click();
             // Must not write the pending 12 into the engine once the sheet was cancelled.
             commit(s.gaUnitsContainerWithArrowsX); // a late focus-out
         },
         false, 3.0, -4.0, 0},
        {"typed, then Return",
         [](auto& s) {
             typeInto(s.gaUnitsContainerWithArrowsY, "7");
             lengthtests::press(s.gaUnitsContainerWithArrowsY->gaUnitsEditField1, Qt::Key_Return,
                                "\r");
             // Keeps a failing Return from hanging the run: Cancel ends the sheet and the case
             // fails on its result.
             if (s.isVisible())
                 s.pbCancel->click(); // Return did not leave the sheet
         },
         true, 3.0, 7.0, 0},
        {"an arrow step",
         [](auto& s) {
             emit s.gaUnitsContainerWithArrowsX->UDarrows1->Up();
             s.pbOK->click();
         },
         true, 4.0, -4.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine().setRasterParams(start);
        log.clear();
        EXPECT_EQ(runSheet(c.inside), c.ok);
        const Params p = engine().getRasterParams();
        EXPECT_EQ(p.pdf2OffsetX, c.x);
        EXPECT_EQ(p.pdf2OffsetY, c.y);
        // A parameter the sheet does not edit, to show that neither OK nor Cancel disturbs it.
        EXPECT_EQ(p.toleranceVal, 0.4);
        EXPECT_EQ(paramsChanges() - paramsChangesWhileUp, c.changesAfterHiding);
    }
}

// The offset used is the one typed, not the display's rounding of it: -.0278 in is -2.0016 pt,
// shown as "-.028" in the field and in the button's help tag.
TEST_F(OffsetsSheet, ATypedOffsetIsUsedToItsLastDigitAndShownRounded)
{
    engine().setUOM(2);
    const bool ok = runSheet([this](winSetPDF2Offsets& s) {
        gaUnitsEditField* x = s.gaUnitsContainerWithArrowsX->gaUnitsEditField1;
        typeInto(s.gaUnitsContainerWithArrowsX, "-.0278");
        lengthtests::press(x, Qt::Key_Tab, "\t");
        EXPECT_EQ(x->text(), "-.028");
        commit(s.gaUnitsContainerWithArrowsX); // the focus leaving, as Tab makes it
        EXPECT_NEAR(engine().getRasterParams().pdf2OffsetX, -2.0016, 1e-9);
        // Y was not touched: -4 / 72 is -.0556, shown as -.056.
        EXPECT_EQ(window().bevelPDF2Offsets->toolTip(),
                  "PDF 2 Offsets:\nX: -.028 in.\nY: -.056 in.");
        s.pbOK->click();
    });
    EXPECT_TRUE(ok);
    // OK must not read the rounded text back: -.028 in would give -2.016 pt.
    EXPECT_NEAR(engine().getRasterParams().pdf2OffsetX, -2.0016, 1e-9);
    EXPECT_EQ(engine().getRasterParams().pdf2OffsetY, -4.0);
}

TEST_F(OffsetsSheet, OffsetsBeyondTwoHundredInchesAreRefused)
{
    const bool ok = runSheet([this](winSetPDF2Offsets& s) {
        EXPECT_FALSE(s.gaUnitsContainerWithArrowsX->containerValidateEvent(1e39));
        // The limit is 200 in * 72 = 14400 pt and is itself allowed, so -14400 passes and -14401
        // does not.
        EXPECT_FALSE(s.gaUnitsContainerWithArrowsX->containerValidateEvent(-14401));
        EXPECT_TRUE(s.gaUnitsContainerWithArrowsX->containerValidateEvent(-14400));
        typeInto(s.gaUnitsContainerWithArrowsX, "20000");
        lengthtests::press(s.gaUnitsContainerWithArrowsX->gaUnitsEditField1, Qt::Key_Return, "\r");
        EXPECT_GE(beeps, 1);
        EXPECT_TRUE(s.isVisible());
        // 20000 pt was refused with a beep and the sheet stayed, so OK leaves with the offset from
        // before, 3.
        s.pbOK->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(engine().getRasterParams().pdf2OffsetX, 3.0);
}
