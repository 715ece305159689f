// The controller window's layout, start values, collapse button and close.

#include "ControllerTestSupport.h"
#include "controls/contPageSelector.h"
#include "controls/contSensitivtySlider.h"
#include "controls/gaUnitsContainer.h"
#include "controls/gaUnitsEditField.h"
#include "core/PrefKeys.h"
#include "core/ProjectPictures.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ImageWell.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace controllertest;

namespace {

// Gives the text a control shows, whatever its class, so one table column can serve for group
// titles, buttons, labels and fields.
QString captionOf(QWidget* w)
{
    if (auto* box = qobject_cast<QGroupBox*>(w))
        return box->title();
    // The cast goes to the common button base, so it covers the bevel buttons as well as the push
    // buttons.
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* field = qobject_cast<QLineEdit*>(w))
        return field->text();
    // Popups, canvases and containers have no caption here, which is why their rows in the table
    // hold an empty one.
    return {};
}

} // namespace

using ControllerLayout = ControllerTest;

TEST_F(ControllerLayout, EveryControlAtItsPlaceWithItsTextHelpTagAndState)
{
    winController& w = window();
    // All four margin fields share this help tag.
    const QString margins =
        "Define areas around the page to be ignored when searching for differences.";
    struct Case {
        // Used only to name the control in a failure message.
        const char* name;
        QWidget* control;
        // A class name as inherits() takes it, with its namespace. A subclass matches too, so the
        // plain Qt names for the canvas and the separator only set a minimum.
        const char* kind;
        // Left, top, width and height, relative to the parent widget.
        QRect geometry;
        QString caption;
        QString helpTag;
        // The state before any document is loaded: only the four controls that act on both
        // documents are disabled.
        bool enabled;
    };
    // clang-format off
    const Case cases[] = {
        {"BevelButton1", w.BevelButton1, "fw::BevelButton", {306, 3, 23, 17}, "", "", true},
        {"GroupBox1", w.GroupBox1, "QGroupBox", {16, 19, 301, 84}, "PDF 1", "", true},
        {"GroupBox2", w.GroupBox2, "QGroupBox", {16, 109, 301, 84}, "PDF 2", "", true},
        {"GroupBox5", w.GroupBox5, "QGroupBox", {16, 199, 301, 54}, "Page", "", true},
        {"pbAutocheck", w.pbAutocheck, "QPushButton", {16, 265, 114, 18}, "Check All Pages",
         "Start a background check of all pages using the current PDF Rendering Settings.",
         false},
        {"pbClear", w.pbClear, "QPushButton", {257, 265, 60, 18}, "Clear",
         "Clear all PDF file-related information.", false},
        {"GroupBox3", w.GroupBox3, "QGroupBox", {16, 299, 301, 88}, "PDF Rendering Settings", "",
         true},
        {"GroupBox4", w.GroupBox4, "QGroupBox", {16, 399, 301, 197}, "PDF Comparison Settings",
         "", true},
        {"Canvas1", w.Canvas1, "QWidget", {-4, 610, 341, 55}, "", "", true},
        {"stPath1", w.stPath1, "QLineEdit", {27, 43, 188, 20}, "Select a PDF...", "", true},
        {"PushButton3", w.PushButton3, "QPushButton", {224, 43, 80, 20}, "Browse...", "", true},
        {"StaticText1", w.StaticText1, "QLabel", {84, 73, 60, 20}, "Start Page:", "", true},
        {"puStart1", w.puStart1, "fw::PopupMenu", {148, 74, 65, 18}, "",
         "First serial page to consider", true},
        {"stPath2", w.stPath2, "QLineEdit", {27, 133, 188, 20}, "Select a PDF...", "", true},
        {"PushButton4", w.PushButton4, "QPushButton", {224, 133, 80, 20}, "Browse...", "", true},
        {"StaticText4", w.StaticText4, "QLabel", {84, 163, 60, 20}, "Start Page:", "", true},
        {"puStart2", w.puStart2, "fw::PopupMenu", {148, 164, 65, 18}, "",
         "First serial page to consider", true},
        {"contPageSelector1", w.contPageSelector1, "contPageSelector", {84, 221, 165, 24}, "", "",
         true},
        {"stBox", w.stBox, "QLabel", {15, 321, 30, 20}, "Box", "", true},
        {"puBox", w.puBox, "fw::PopupMenu", {50, 322, 100, 20}, "",
         "Select the PDF \"box\" to rasterize.", true},
        {"stHighlight", w.stHighlight, "QLabel", {162, 321, 110, 20}, "Difference Highlight", "",
         true},
        {"ImageWell1", w.ImageWell1, "fw::ImageWell", {276, 317, 28, 28}, "",
         "Click to change the highlight color for found differences.", true},
        {"stRes", w.stRes, "QLabel", {16, 353, 31, 20}, "Res.", "", true},
        {"puRes", w.puRes, "fw::PopupMenu", {50, 354, 64, 20}, "",
         "Select the rasterization resolution.", true},
        {"stRes1", w.stRes1, "QLabel", {118, 354, 26, 20}, "ppi", "", true},
        {"bevelPDF2Offsets", w.bevelPDF2Offsets, "fw::BevelButton", {165, 354, 139, 20},
         "PDF 2 Offsets ...", "PDF 2 Offsets:\nX: .0 in.\nY: .0 in.", false},
        {"stTolerance", w.stTolerance, "QLabel", {24, 421, 56, 18}, "Sensitivity", "", true},
        {"contSensitivtySlider1", w.contSensitivtySlider1, "contSensitivtySlider",
         {87, 422, 219, 27}, "",
         "Select the threshhold in pixel values required to be considered \"different.\" Higher "
         "settings will find more differences.",
         true},
        {"stRes2", w.stRes2, "QLabel", {53, 459, 56, 20}, "Mode", "", true},
        {"puMode", w.puMode, "fw::PopupMenu", {113, 459, 184, 20}, "",
         "Choose between color and monochrome comparison modes.", true},
        {"Separator1", w.Separator1, "QFrame", {27, 489, 277, 5}, "", "", true},
        {"stIgnoreLeft", w.stIgnoreLeft, "QLabel", {19, 503, 45, 20}, "Ignore", "", true},
        {"stIgnoreTop2", w.stIgnoreTop2, "QLabel", {59, 503, 30, 20}, "Left", "", true},
        {"gaUnitsIgnoreLeft", w.gaUnitsIgnoreLeft, "gaUnitsContainer", {93, 501, 80, 20}, "",
         margins, true},
        {"stIgnoreRight", w.stIgnoreRight, "QLabel", {180, 501, 40, 20}, "Right", "", true},
        {"gaUnitsIgnoreRight", w.gaUnitsIgnoreRight, "gaUnitsContainer", {224, 501, 80, 20}, "",
         margins, true},
        {"stIgnoreTop", w.stIgnoreTop, "QLabel", {59, 533, 30, 20}, "Top", "", true},
        {"gaUnitsIgnoreTop", w.gaUnitsIgnoreTop, "gaUnitsContainer", {93, 533, 80, 20}, "",
         margins, true},
        {"stIgnoreTop1", w.stIgnoreTop1, "QLabel", {180, 533, 40, 20}, "Bottom", "", true},
        {"gaUnitsIgnoreBottom", w.gaUnitsIgnoreBottom, "gaUnitsContainer", {224, 533, 80, 20},
         "", margins, true},
        {"puApplyIgnore", w.puApplyIgnore, "fw::PopupMenu", {68, 566, 82, 20}, "",
         "Use one of the PDF \"boxes\" to apply to the fields above.", false},
        {"stUnits", w.stUnits, "QLabel", {171, 565, 28, 20}, "Units", "", true},
        {"puUnits", w.puUnits, "fw::PopupMenu", {204, 566, 100, 20}, "",
         "Select your preferred unit of measure.", true},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Adds the control's name to each failure in this pass, since all rows share the same
        // checks.
        SCOPED_TRACE(c.name);
        // An ASSERT, because every line below dereferences the pointer.
        ASSERT_NE(c.control, nullptr);
        EXPECT_TRUE(c.control->inherits(c.kind));
        // Every control sits directly on the content widget, even one drawn inside a group box:
        // stPath1 at top 43 lies within GroupBox1, which spans 19 to 103, yet is its sibling. The
        // geometries are therefore all in one coordinate system, and reparenting a control into
        // its box would shift it.
        EXPECT_EQ(c.control->parentWidget(), w.content);
        EXPECT_EQ(c.control->geometry(), c.geometry);
        EXPECT_EQ(captionOf(c.control), c.caption);
        EXPECT_EQ(c.control->toolTip(), c.helpTag);
        EXPECT_EQ(c.control->isEnabled(), c.enabled);
    }
    EXPECT_EQ(w.Title(), "Quorvex Control");
    EXPECT_EQ(w.collapseState(), winController::Collapse::Full);
    EXPECT_EQ(w.width(), 333);
    EXPECT_EQ(w.minimumSize(), w.maximumSize()); // the user cannot resize it
    EXPECT_TRUE(w.stPath1->isReadOnly());
    // This would also hold if both pictures were null, so the next line checks that the picture
    // exists.
    EXPECT_EQ(w.BevelButton1->iconPicture(), ProjectPictures::Full());
    EXPECT_NE(ProjectPictures::Full(), nullptr);
    // The page navigator waits for a page count; the start popups for a document.
    EXPECT_FALSE(w.contPageSelector1->puPage->isEnabled());
    EXPECT_EQ(w.puStart1->ListIndex(), -1);
    EXPECT_EQ(w.puStart2->ListIndex(), -1);
    EXPECT_EQ(w.puApplyIgnore->currentText(), "Apply...");
}

TEST_F(ControllerLayout, PopupRowsAndTags)
{
    winController& w = window();
    EXPECT_EQ(rowTexts(*w.puRes),
              QStringList({"36", "72", "108", "144", "180", "216", "252", "288", "300"}));
    // Each factor is the resolution divided by 72: 36 gives 0.5 and 180 gives 2.5. The last is a
    // rounded literal for 300, and has to match the tag to the last bit.
    const double factors[] = {0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.16666667};
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ(w.puRes->RowTag(row).DoubleValue(), factors[row]) << row;
    // The exact quotient differs from the rounded tag, so a raster factor computed as 300.0 / 72.0
    // finds no row in this popup.
    EXPECT_NE(w.puRes->RowTag(8).DoubleValue(), 300.0 / 72.0);

    EXPECT_EQ(rowTexts(*w.puBox), QStringList({"Trim", "Crop", "Bleed", "Media", "Art"}));
    EXPECT_EQ(rowTexts(*w.puMode),
              QStringList({"Compare HSV VALUE ONLY", "Compare HSV Full Color"}));
    EXPECT_EQ(rowTexts(*w.puUnits),
              QStringList({"Points", "Picas", "Inches", "Millimeters", "Centimeters"}));
    EXPECT_EQ(rowTexts(*w.puApplyIgnore),
              QStringList({"Apply...", "PDF 1 Trim", "PDF 1 Bleed", "PDF 1 Crop", "PDF 2 Trim",
                           "PDF 2 Bleed", "PDF 2 Crop"}));
    // In this popup the tag equals the row, so Trim is 0, Crop 1, Bleed 2, Media 3 and Art 4.
    const int boxTags[] = {0, 1, 2, 3, 4};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(w.puBox->RowTag(row).IntegerValue(), boxTags[row]);
    // The first row is only the popup's title and carries no box.
    EXPECT_TRUE(w.puApplyIgnore->RowTag(0).IsNil());
    // The same box numbers as in puBox, but Bleed (2) is listed before Crop (1), so row order and
    // box number differ. Each tag occurs once per document, so the tag alone does not tell PDF 1
    // from PDF 2; the row does. The title row is skipped, hence the index row - 1.
    const int applyTags[] = {0, 2, 1, 0, 2, 1};
    for (int row = 1; row < 7; ++row)
        EXPECT_EQ(w.puApplyIgnore->RowTag(row).IntegerValue(), applyTags[row - 1]) << row;
}

TEST_F(ControllerLayout, StartValuesFromTheSettingsAndTheEngine)
{
    struct Case {
        const char* what;
        // No value means the settings store exists but holds no unit.
        std::optional<int> storedUnit;
        double factor;
        // Expected both as the row of puUnits and as the engine's unit, which use the same
        // numbers: 2 is inches, 3 millimeters.
        int unitRow;
        QString resolution; // "" for no row
    };
    // Stored units outside the five rows, such as 9 and -1, fall back to inches just as an empty
    // store does. A raster factor selects a row only if it equals a tag exactly, so 4.16666667
    // shows 300 and 300.0 / 72.0 shows nothing.
    const Case cases[] = {
        {"empty store", std::nullopt, 1.0, 2, "72"},
        {"factor 2", std::nullopt, 2.0, 2, "144"},
        {"factor as written", std::nullopt, 4.16666667, 2, "300"},
        {"exact quotient", std::nullopt, 300.0 / 72.0, 2, ""},
        {"stored millimetres", 3, 1.0, 3, "72"},
        {"stored unit 9", 9, 1.0, 2, "72"},
        {"stored unit -1", -1, 1.0, 2, "72"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's window goes first, so that window() below builds a new one that
        // reads its start values again.
        delete winController::existing();
        // A new store for each case keeps a unit from the case before out of this one.
        modGlobals::gThePrefs = std::make_shared<rcXMLPrefs>(QStringLiteral("Start"), false);
        if (c.storedUnit)
            modGlobals::gThePrefs->putPref(PrefKeys::uomIndex, *c.storedUnit);
        auto p = freshEngine().getRasterParams();
        p.rasterFactor = c.factor;
        p.ignoreLeft = 36.0f;
        p.toleranceVal = 0.35;
        // The settings are in the engine before the window exists, so the window has to fetch them
        // itself when it opens; no later notification brings them.
        engine().setRasterParams(p);

        winController& w = window();
        EXPECT_EQ(w.puUnits->ListIndex(), c.unitRow);
        EXPECT_EQ(engine().getUOM(), c.unitRow);
        EXPECT_EQ(w.puRes->ListCount(), 9);
        // Without a selected row the text counts as empty. A null QString compares equal to the ""
        // in the table.
        EXPECT_EQ(w.puRes->ListIndex() < 0 ? QString() : w.puRes->currentText(), c.resolution);
        EXPECT_EQ(w.puBox->currentText(), "Trim");
        EXPECT_EQ(w.puMode->currentText(), "Compare HSV VALUE ONLY");
        // Read in points, so the expected 36 is the same whichever unit the field displays.
        EXPECT_EQ(w.gaUnitsIgnoreLeft->getValueInPoints(), 36.0);
        EXPECT_EQ(w.gaUnitsIgnoreLeft->gaUnitsEditField1->units(), c.unitRow);
        // The slider shows the tolerance reversed and as a percentage: (1 - 0.35) * 100 = 65. A
        // higher sensitivity is thus a lower tolerance.
        EXPECT_EQ(w.contSensitivtySlider1->StaticText1->text(), "65");
    }
}

TEST_F(ControllerLayout, WithoutASettingsStoreTheUnitStaysUnset)
{
    // No store at all differs from an empty one: the unit stays 0, points, where an empty store
    // gives 2, inches. The reset has to come before the window is opened, as the unit is read
    // then.
    modGlobals::gThePrefs.reset();
    winController& w = window();
    EXPECT_EQ(w.puUnits->ListIndex(), 0);
    EXPECT_EQ(engine().getUOM(), 0);
    EXPECT_EQ(w.gaUnitsIgnoreLeft->gaUnitsEditField1->units(), 0);
}

TEST_F(ControllerLayout, CollapseButtonCyclesThroughThreeHeights)
{
    winController& w = window();
    // Whatever height the window has beyond the full layout height. It is subtracted below so that
    // the expected heights hold whatever its size.
    const int extra = w.height() - winController::kFullHeight;
    struct Step {
        int height;
        winController::Collapse state;
        ProjectPictures::PicturePtr icon;
    };
    // The order of the cycle, starting from Full. At 297 the window ends just above the rendering
    // group, which starts at 299. At 22 it still shows the collapse button, which occupies 3 to
    // 20, so the user can always get back.
    const Step steps[] = {{297, winController::Collapse::Half, ProjectPictures::Half()},
                          {22, winController::Collapse::Quarter, ProjectPictures::Quarter()},
                          {610, winController::Collapse::Full, ProjectPictures::Full()}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.height);
        w.BevelButton1->click();
        EXPECT_EQ(w.height() - extra, step.height);
        EXPECT_EQ(w.width(), 333);
        EXPECT_EQ(w.collapseState(), step.state);
        EXPECT_EQ(w.BevelButton1->iconPicture(), step.icon);
    }
    // Growing back ends with the focus on the window itself.
    ASSERT_FALSE(focusedWindows.isEmpty());
    // The test seam records the widget instead of moving the real focus.
    EXPECT_EQ(focusedWindows.last(), &w);

    // A height moved by the platform does not stop the button.
    w.setFixedSize(333, w.height() + 1);
    // The window is now one pixel taller than any of the three heights, yet the click still has to
    // go from Full to Half.
    w.BevelButton1->click();
    EXPECT_EQ(w.height() - extra, 297);
}

TEST_F(ControllerLayout, CloseStoresTheUnitAndLeavesTheEngine)
{
    winController& w = window();
    // Row 4 is not the start value, so a 4 in the store can only come from this choice.
    choose(w.puUnits, 4);
    ASSERT_TRUE(w.Close());
    EXPECT_EQ(modGlobals::gThePrefs->getPref(PrefKeys::uomIndex).IntegerValue(), 4);
    // Unsubscribed: the engine's notifications no longer reach the closed window.
    engine().setUOM(1);
    // The engine has moved to unit 1, but the field of the closed window still has 4.
    EXPECT_EQ(w.gaUnitsIgnoreLeft->gaUnitsEditField1->units(), 4);
}

TEST_F(ControllerLayout, MovingStoresThePositionUnderWinMain)
{
    winController& w = window();
    // The window is shown first, so that it is moved as the user would move it.
    w.Show();
    w.move(300, 200);
    // Lets the pending window events arrive before the store is examined.
    QCoreApplication::processEvents();
    // Only the presence of the keys is checked, not their values. Each key is the window's prefix
    // followed by the name of the part.
    EXPECT_TRUE(modGlobals::gThePrefs->hasPref(PrefKeys::winMain + PrefKeys::Left));
    EXPECT_TRUE(modGlobals::gThePrefs->hasPref(PrefKeys::winMain + PrefKeys::Height));
}
