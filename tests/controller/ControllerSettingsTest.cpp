// The controller's comparison settings: each control changes one setting of the engine.

#include "ControllerTestSupport.h"
#include "LengthKeys.h"
#include "controls/contSensitivtySlider.h"
#include "controls/gaUnitsContainer.h"
#include "controls/gaUnitsEditField.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/ImageWell.h"

#include <QMouseEvent>

using namespace controllertest;
using Params = modGlobals::pdfRasterizationParams;

namespace {

// A field committed as the user would: typed, then Return.
void typeInto(gaUnitsContainer* field, const QString& text)
{
    gaUnitsEditField* edit = field->gaUnitsEditField1;
    // With everything selected, the typed text replaces the old value and is not inserted into it.
    edit->selectAll();
    lengthtests::type(edit, text);
    edit->commitTyping();
}

void releaseIn(fw::ImageWell* well, QPoint at)
{
    // A release alone is enough to trigger the well; no press is sent. The point is in the well's
    // own coordinates, and the held buttons are empty because the left one is already up.
    QMouseEvent release(QEvent::MouseButtonRelease, at, well->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(well, &release);
}

} // namespace

class ControllerSettings : public ControllerTest {
protected:
    // The base class comes first, because the subscription needs the engine it sets up. The
    // listener tags its log lines with "W:", which paramsChangedCount() relies on.
    void SetUp() override
    {
        ControllerTest::SetUp();
        modGlobals::gThePrefs.reset(); // points: typed numbers are points
        listener.emplace("W", log);
        engine().subscribe(&*listener);
    }
    void TearDown() override
    {
        // The listener leaves before the base class tears down the engine's side, and before the
        // listener itself is destroyed with the fixture.
        engine().unsubscribe(&*listener);
        ControllerTest::TearDown();
    }
    // Counts from the start of the test, so a test with several steps has to compare with an
    // earlier count.
    int paramsChangedCount() const { return enginetest::countOf(log, "W:paramsChanged"); }

    std::optional<enginetest::RecordingListener> listener;
};

TEST_F(ControllerSettings, EachControlChangesExactlyOneSetting)
{
    winController& w = window();
    struct Case {
        const char* what;
        // Does what the user would do; the function after it makes the same change to a copy of
        // the settings.
        std::function<void()> act;
        std::function<void(Params&)> expected;
    };
    // The colour picker seam returns this for the last case. Blue differs from the red the engine
    // starts with.
    colourAnswer = QColor(0, 0, 255);
    const Case cases[] = {
        {"resolution", [&] { choose(w.puRes, 3); }, [](Params& p) { p.rasterFactor = 2.0; }},
        {"300 ppi", [&] { choose(w.puRes, 8); }, [](Params& p) { p.rasterFactor = 4.16666667; }},
        {"box", [&] { choose(w.puBox, 2); }, [](Params& p) { p.pdfBoxIndex = 2; }},
        {"mode", [&] { choose(w.puMode, 1); }, [](Params& p) { p.comparisonMode = 1; }},
        {"sensitivity", [&] { emit w.contSensitivtySlider1->valueChanged(0.35); },
         [](Params& p) { p.toleranceVal = 0.35; }},
        {"left", [&] { typeInto(w.gaUnitsIgnoreLeft, "12"); },
         [](Params& p) { p.ignoreLeft = 12.0f; }},
        {"right", [&] { typeInto(w.gaUnitsIgnoreRight, "13"); },
         [](Params& p) { p.ignoreRight = 13.0f; }},
        {"top", [&] { typeInto(w.gaUnitsIgnoreTop, "14"); },
         [](Params& p) { p.ignoreTop = 14.0f; }},
        {"bottom", [&] { typeInto(w.gaUnitsIgnoreBottom, "15"); },
         [](Params& p) { p.ignoreBottom = 15.0f; }},
        {"colour", [&] { releaseIn(w.ImageWell1, QPoint(5, 5)); },
         [](Params& p) { p.diffColor = fw::Color::rgb(0, 0, 255); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken afresh for each case, because the changes of earlier cases stay in the engine.
        Params expected = engine().getRasterParams();
        c.expected(expected);
        const int before = paramsChangedCount();
        c.act();
        // The whole set is compared, so a control that also altered a second setting would fail
        // here.
        EXPECT_EQ(engine().getRasterParams(), expected);
        // One action gives one notification; a window that answered its own refill would give
        // more.
        EXPECT_EQ(paramsChangedCount(), before + 1);
    }
    // The picker opened once, and was offered the engine's current colour, red.
    EXPECT_EQ(colourPrompts, QStringList({"Choose the difference color|#ff0000"}));
    ASSERT_NE(w.ImageWell1->image(), nullptr);
    EXPECT_EQ(w.ImageWell1->image()->width(), 16);
    // The well repaints its picture with the new colour.
    EXPECT_EQ(w.ImageWell1->image()->toQImage().pixelColor(3, 3), QColor(0, 0, 255));
}

TEST_F(ControllerSettings, TheColourWellCountsItsEdgesAndACancelledPicker)
{
    winController& w = window();
    const fw::Color red = engine().getRasterParams().diffColor;
    // No colour stands for a cancelled picker.
    colourAnswer = std::nullopt;
    // The well is 28 pixels wide and high, so its last pixel is 27, but 28 still counts as inside.
    releaseIn(w.ImageWell1, QPoint(28, 28)); // on the edge: the picker opens, then cancel
    EXPECT_EQ(colourPrompts.size(), 1);
    // One past the edge on the right, then one above the top: neither opens the picker.
    releaseIn(w.ImageWell1, QPoint(29, 10));
    releaseIn(w.ImageWell1, QPoint(10, -1));
    EXPECT_EQ(colourPrompts.size(), 1);
    EXPECT_EQ(engine().getRasterParams().diffColor, red);
    EXPECT_EQ(paramsChangedCount(), 0);
}

TEST_F(ControllerSettings, AMarginComparesItsDoubleWithTheStoredSingle)
{
    winController& w = window();
    typeInto(w.gaUnitsIgnoreLeft, "36");
    ASSERT_EQ(paramsChangedCount(), 1);
    typeInto(w.gaUnitsIgnoreLeft, "36"); // the same value: nothing goes to the engine
    EXPECT_EQ(paramsChangedCount(), 1);
    // 0.1 pt is no Single: the stored value never equals the field's.
    typeInto(w.gaUnitsIgnoreLeft, "0.1");
    // The engine stores 0.1 as a float, which widens to about 0.1000000015 and so differs from the
    // field's double. Both commits are therefore sent, and the count goes from 1 to 3 although the
    // second changes nothing.
    typeInto(w.gaUnitsIgnoreLeft, "0.1");
    EXPECT_EQ(paramsChangedCount(), 3);
    EXPECT_EQ(engine().getRasterParams().ignoreLeft, 0.1f);
}

TEST_F(ControllerSettings, RefillingTheMarginsShowsTheEngineValuesAndClearsTheGuard)
{
    winController& w = window();
    Params p = engine().getRasterParams();
    // Both values are exact as floats, so they can be compared with the fields' doubles without a
    // tolerance.
    p.ignoreLeft = 1.5f;
    p.ignoreBottom = 72.0f;
    engine().setRasterParams(p);
    // Still one: filling the fields did not send the values back to the engine.
    EXPECT_EQ(paramsChangedCount(), 1);
    EXPECT_EQ(w.gaUnitsIgnoreLeft->getValueInPoints(), 1.5);
    EXPECT_EQ(w.gaUnitsIgnoreBottom->getValueInPoints(), 72.0);
    // A guard left set would make the window ignore margins the user enters later.
    EXPECT_FALSE(w.mUIUpdateInProgress);
}

// While paramsChanged rewrites the four margins, a field that reports a value (a change the
// rewriting provoked) sends nothing back: it would overwrite the values being written.
TEST_F(ControllerSettings, AMarginReportedWhileTheMarginsAreRefilledSendsNothingBack)
{
    winController& w = window();
    bool reported = false;
    // The left field is rewritten first; the bottom one then reports a length the engine does
    // not hold.
    const auto hook =
        QObject::connect(w.gaUnitsIgnoreLeft->gaUnitsEditField1, &QLineEdit::textChanged, [&] {
            // Only the first text change reports; further changes during the refill would
            // otherwise report again.
            if (reported)
                return;
            reported = true;
            w.gaUnitsIgnoreBottom->gaUnitsEditField1->setValAndDisplay(5.0);
            emit w.gaUnitsIgnoreBottom->containerValueChangedEvent();
        });
    Params p = engine().getRasterParams();
    p.ignoreLeft = 1.5f;
    engine().setRasterParams(p);
    // The hook refers to locals of this test, so it is removed as soon as the refill is over.
    QObject::disconnect(hook);
    // Without this, the checks below would pass even if the hook had never run.
    ASSERT_TRUE(reported);
    EXPECT_EQ(paramsChangedCount(), 1);
    // The reported 5 points did not reach the engine.
    EXPECT_EQ(engine().getRasterParams().ignoreBottom, 0.0f);
    EXPECT_EQ(w.gaUnitsIgnoreBottom->getValueInPoints(), 0.0); // and the refill went on
    EXPECT_FALSE(w.mUIUpdateInProgress);
}

TEST_F(ControllerSettings, MarginsRefuseLengthsNoPageHas)
{
    winController& w = window();
    // The limit of 14400 points (200 inches) is itself accepted, and 14400.5 is not. 1e39 would
    // overflow the float the engine stores. Not-a-number fails every comparison, so the range
    // check has to refuse whatever is not proved to be inside.
    struct Case {
        double points;
        bool accepted;
    };
    // clang-format off
    const Case cases[] = {{0.0, true},     {14400.0, true}, {14400.5, false}, {1e39, false},
                          {-14401.0, false}, {std::numeric_limits<double>::infinity(), false},
                          {std::numeric_limits<double>::quiet_NaN(), false}};
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(w.gaUnitsIgnoreTop->containerValidateEvent(c.points), c.accepted) << c.points;

    // Typed and committed with Return: the field beeps and keeps its value.
    w.gaUnitsIgnoreTop->gaUnitsEditField1->selectAll();
    // Typing alone commits nothing; the Return on the next line triggers the validation.
    lengthtests::type(w.gaUnitsIgnoreTop->gaUnitsEditField1, "20000");
    lengthtests::press(w.gaUnitsIgnoreTop->gaUnitsEditField1, Qt::Key_Return, "\r");
    EXPECT_GE(beeps, 1);
    EXPECT_EQ(engine().getRasterParams().ignoreTop, 0.0f);
    EXPECT_EQ(paramsChangedCount(), 0);
}

TEST_F(ControllerSettings, ApplyTakesTheChosenBoxAndShowsItsTitleAgain)
{
    winController& w = window();
    pdftest::PageSpec plain;
    pdftest::PageSpec cropped;
    // The box is given as left, bottom, width and height. On a page of 612 by 792 it leaves 10
    // points on the left, 20 at the bottom, 30 on the right and 40 at the top, four different
    // numbers so that swapped sides would show.
    cropped.crop = pdftest::Box{10, 20, 612 - 10 - 30, 792 - 20 - 40};
    w.loadPDF1(enginetest::pdfFile(QStringLiteral("plain.pdf"), {plain}));
    w.loadPDF2(enginetest::pdfFile(QStringLiteral("cropped.pdf"), {cropped}));
    ASSERT_TRUE(enginetest::pumpUntilIdle());
    Params p = engine().getRasterParams();
    p.pdfBoxIndex = 3; // media
    engine().setRasterParams(p);
    ASSERT_TRUE(enginetest::pumpUntilIdle());

    choose(w.puApplyIgnore, 6); // "PDF 2 Crop"
    // The popup goes back to its title row after each use, so the same box can be chosen again.
    EXPECT_EQ(w.puApplyIgnore->ListIndex(), 0);
    EXPECT_EQ(engine().getRasterParams().ignoreLeft, 10.0f);
    EXPECT_EQ(engine().getRasterParams().ignoreBottom, 20.0f);
    EXPECT_EQ(w.gaUnitsIgnoreRight->getValueInPoints(), 30.0);
    EXPECT_EQ(w.gaUnitsIgnoreTop->getValueInPoints(), 40.0);

    choose(w.puApplyIgnore, 3); // "PDF 1 Crop": no crop box, no bands
    // The zero replaces the 10 from the step before, so applying a box overwrites the old margins.
    EXPECT_EQ(engine().getRasterParams().ignoreLeft, 0.0f);

    const int before = paramsChangedCount();
    choose(w.puApplyIgnore, 0); // the title itself
    // The title row has no tag, so choosing it sends nothing.
    EXPECT_EQ(paramsChangedCount(), before);
    EXPECT_EQ(w.puApplyIgnore->ListIndex(), 0);
}

TEST_F(ControllerSettings, UnitsReachTheEngineTheFieldsAndTheOffsetsHelpTag)
{
    winController& w = window();
    Params p = engine().getRasterParams();
    p.pdf2OffsetX = -7.2;
    p.pdf2OffsetY = 36.0;
    engine().setRasterParams(p);
    // The help tag follows the engine's settings at once. The unit is points, because SetUp
    // removed the settings store.
    EXPECT_EQ(w.bevelPDF2Offsets->toolTip(), "PDF 2 Offsets:\nX: -7.2 pts.\nY: 36.0 pts.");

    choose(w.puUnits, 2);
    EXPECT_EQ(engine().getUOM(), 2);
    // 72 points make an inch: -7.2 becomes -0.1 and 36 becomes 0.5, shown without the leading
    // zero.
    EXPECT_EQ(w.bevelPDF2Offsets->toolTip(), "PDF 2 Offsets:\nX: -.1 in.\nY: .5 in.");
    choose(w.puUnits, 3);
    EXPECT_EQ(engine().getUOM(), 3);
    for (auto* field :
         {w.gaUnitsIgnoreLeft, w.gaUnitsIgnoreRight, w.gaUnitsIgnoreTop, w.gaUnitsIgnoreBottom})
        EXPECT_EQ(field->gaUnitsEditField1->units(), 3);
    // The lengths are converted from the stored points: -0.1 inch is -2.54 mm, shown to one
    // decimal as -2.5, and half an inch is 12.7 mm.
    EXPECT_EQ(w.bevelPDF2Offsets->toolTip(), "PDF 2 Offsets:\nX: -2.5 mm.\nY: 12.7 mm.");
}
