// The sensitivity slider (positions, tolerances, the drawn tick scale) and the coordinate
// read-out (faces, unit labels, the fields' texts).
#include "controls/contCoordinateDisplay.h"
#include "controls/contSensitivtySlider.h"
#include "controls/gaUnitsEditField.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSlider>
#include <QStackedWidget>
#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Records what the control reports through valueChanged, so a test can tell a change made by the
// user, which is reported, from one made by setValue, which is not.
class SensitivitySlider : public ::testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(&slider, &contSensitivtySlider::valueChanged,
                         [this](double s) { reported.push_back(s); });
    }

    contSensitivtySlider slider;
    std::vector<double> reported;
};

TEST_F(SensitivitySlider, EveryPositionReportsItsToleranceAndSetValueBringsItBack)
{
    for (int v = 0; v <= 20; ++v) {
        reported.clear();
        // QSlider signals only a real change of value, so the slider must first stand somewhere
        // else. That move is reported too, which is why the list is cleared again before the one
        // that counts.
        slider.Slider1->setValue(v == 0 ? 20 : 0); // start elsewhere
        reported.clear();
        slider.Slider1->setValue(v); // as a key press on the slider does
        ASSERT_EQ(reported.size(), 1u) << v;
        // Sensitivity falls as the slider goes right, in steps of 1 / 20, while the label rises by
        // 5 a step: position 5 reports 0.75 and reads 25.
        EXPECT_EQ(reported[0], 1.0 - v / 20.0);
        EXPECT_EQ(slider.StaticText1->text(), QString::number(v * 5));

        slider.Slider1->setValue(v == 0 ? 20 : 0);
        reported.clear();
        // Goes through the control and not its inner slider: position and label follow, but
        // nothing is reported.
        slider.setValue(1.0 - v / 20.0);
        EXPECT_EQ(slider.Slider1->value(), v);
        EXPECT_EQ(slider.StaticText1->text(), QString::number(v * 5));
        EXPECT_TRUE(reported.empty());
    }
}

TEST_F(SensitivitySlider, SetValueRoundsClampsAndReportsNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The position is (1 - sensitivity) × 20, rounded and kept within 0 to 20: 0.93 gives 1.4 and
    // so 1. In doubles 0.9 comes out just under 2, so cutting off instead of rounding would give
    // 1. NaN has no order to clamp by and must end at 0.
    const std::pair<double, int> cases[] = {
        {1.0, 0},  {0.0, 20}, {0.15, 17}, {0.9, 2}, {0.8, 4},
        {0.93, 1}, {1.7, 0},  {-0.4, 20}, {nan, 0}, {-std::numeric_limits<double>::infinity(), 20},
    };
    for (const auto& [sensitivity, position] : cases) {
        slider.setValue(sensitivity);
        EXPECT_EQ(slider.Slider1->value(), position) << sensitivity;
        EXPECT_EQ(slider.StaticText1->text(), QString::number(position * 5));
    }
    slider.StaticText1->setText(QStringLiteral("stale"));
    slider.setValue(0.8); // the same position: the label is written again
    EXPECT_EQ(slider.StaticText1->text(), "20");
    EXPECT_TRUE(reported.empty());
}

TEST_F(SensitivitySlider, ADragReportsOnceOnRelease)
{
    // Puts the slider in the state it has while the mouse holds its handle, so the positions that
    // follow count as a drag.
    slider.Slider1->setSliderDown(true);
    for (int v : {3, 7, 12})
        slider.Slider1->setSliderPosition(v);
    EXPECT_TRUE(reported.empty());
    slider.Slider1->setSliderDown(false);
    // Positions 3 and 7 were only passed over. The release reports the last one, 1 - 12 / 20 =
    // 0.4, and the label reads 12 × 5 = 60.
    EXPECT_EQ(reported, (std::vector<double>{1.0 - 12 / 20.0}));
    EXPECT_EQ(slider.StaticText1->text(), "60");
}

// The x of every tick drawn in the scale's top row, and whether its bottom row is a full line.
std::vector<int> drawnTicks(contSensitivtySlider& slider, bool& baseline)
{
    // grab renders the canvas even while the control has not been shown.
    const QImage picture = slider.Canvas1->grab().toImage();
    const QRgb tick = qRgb(0x77, 0x77, 0x77);
    std::vector<int> xs;
    baseline = true;
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, 0) == tick)
            xs.push_back(x);
        // One pixel of another colour anywhere in the bottom row makes this false for good.
        baseline = baseline && picture.pixel(x, picture.height() - 1) == tick;
    }
    return xs;
}

TEST_F(SensitivitySlider, TheTickScaleFallsOnThePixelsOfItsAccumulatedSteps)
{
    EXPECT_EQ(slider.Slider1->geometry(), QRect(18, 0, 317, 23));
    EXPECT_EQ(slider.Canvas1->geometry(), QRect(28, 21, 298, 6));
    bool baseline = false;
    // There are 21 ticks, one for each position, at multiples of (298 - 1) / 20 = 14.85 with the
    // fraction cut off: 14.85 gives 14, 29.7 gives 29 and the last falls on 297, the final pixel.
    EXPECT_EQ(drawnTicks(slider, baseline),
              (std::vector<int>{0,   14,  29,  44,  59,  74,  89,  103, 118, 133, 148,
                                163, 178, 193, 207, 222, 237, 252, 267, 282, 297}));
    EXPECT_TRUE(baseline);

    // Shown first, because a hidden widget gets its resize event only once it is shown, and the
    // children are laid out anew for the new size.
    slider.show();
    slider.resize(219, 27); // as the controller window has it
    // Slider and canvas both lose 116 pixels, so the canvas stays 19 narrower than the slider. The
    // tick step becomes 181 / 20 = 9.05.
    EXPECT_EQ(slider.Slider1->width(), 201);
    EXPECT_EQ(slider.Canvas1->width(), 182);
    EXPECT_EQ(drawnTicks(slider, baseline),
              (std::vector<int>{0,  9,   18,  27,  36,  45,  54,  63,  72,  81, 90,
                                99, 108, 117, 126, 135, 144, 153, 162, 171, 181}));
    EXPECT_TRUE(baseline);
}

class CoordinateReadout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the controls open, so that the texts have a decimal point whatever the locale
        // of the machine.
        QLocale::setDefault(QLocale::c());
        fw::Control::openControlsOf(&readout);
    }

    contCoordinateDisplay readout;
};

TEST_F(CoordinateReadout, OpeningLeavesBothFieldsSignedWithOneDigit)
{
    for (gaUnitsEditField* field : {readout.gaUnitsX, readout.gaUnitsY}) {
        EXPECT_TRUE(field->acceptNegatives);
        EXPECT_TRUE(field->acceptDecimals);
        EXPECT_EQ(field->numSigDigits, 1);
        EXPECT_EQ(field->text(), "123.4");
    }
    // Page 0 holds the live fields and page 1 the idle ones, whose names end in 1 and which show
    // dashes.
    EXPECT_EQ(readout.PagePanel1->currentIndex(), 0);
    EXPECT_EQ(readout.gaUnitsX1->text(), "---");
    EXPECT_FALSE(readout.gaUnitsX1->isEnabled());
}

TEST_F(CoordinateReadout, ShowsPositionsInTheUnitWithItsLabel)
{
    struct Case {
        qint32 unit;
        const char* label;
        const char* x;
        const char* y;
    };
    // The position is held in points, so 144 is 2 inches at 72 points each, or 12 picas of 12
    // points. Picas have no label because the text carries its own p. A unit that is not known,
    // such as 7, is stored but leaves label and fields empty.
    const Case cases[] = {
        {0, "pt.", "144.0", "-72.0"}, {1, "", "12p", "-6p"},       {2, "in.", "2.0", "-1.0"},
        {3, "mm.", "50.8", "-25.4"},  {4, "cm.", "5.08", "-2.54"}, {7, "", "", ""},
    };
    // Given once, before the loop: setUnits alone must format the held position again.
    readout.displayCoordinates(144, -72);
    for (const Case& c : cases) {
        readout.setUnits(c.unit);
        EXPECT_EQ(readout.stUnits->text(), QString::fromLatin1(c.label)) << c.unit;
        EXPECT_EQ(readout.gaUnitsX->text(), QString::fromLatin1(c.x)) << c.unit;
        EXPECT_EQ(readout.gaUnitsY->text(), QString::fromLatin1(c.y)) << c.unit;
        EXPECT_EQ(readout.gaUnitsX->units(), c.unit);
    }
}

// Every position on an A4 page, and a little left of and above it, is read whole in every
// unit: the text fits between the field's margins and the unit word in its label.
TEST_F(CoordinateReadout, PositionsOnAnA4PageFitInTheFields)
{
    const auto fits = [](const QWidget* control, const QString& text, int margins) {
        return control->fontMetrics().horizontalAdvance(text) <= control->width() - margins;
    };
    constexpr int kLineEditMargins = 4; // QLineEdit keeps two pixels each side of its text
    for (qint32 unit = 0; unit <= 4; ++unit) {
        readout.setUnits(unit);
        EXPECT_TRUE(fits(readout.stUnits, readout.stUnits->text(), 0)) << unit;
        // A4 measures about 595 × 842 points, so this is the far corner; the negative pair checks
        // that the minus sign has room as well.
        for (const auto& [x, y] : {std::pair{595, 842}, std::pair{-100, -100}}) {
            readout.displayCoordinates(x, y);
            for (const gaUnitsEditField* field : {readout.gaUnitsX, readout.gaUnitsY})
                EXPECT_TRUE(fits(field, field->text(), kLineEditMargins))
                    << unit << " " << field->text().toStdString();
        }
    }
}

TEST_F(CoordinateReadout, TheIdleFaceKeepsTheValuesForTheLiveFace)
{
    readout.setUnits(0);
    readout.displayCoordinates(10, 20);
    readout.setActive(false);
    EXPECT_EQ(readout.PagePanel1->currentIndex(), 1);
    readout.setUnits(2); // re-formatted while idle
    EXPECT_EQ(readout.gaUnitsY1->text(), "---");
    readout.setActive(true);
    // 10 / 72 = 0.1389 and 20 / 72 = 0.2778, rounded to three places and written without the
    // leading zero. The unit was changed while these fields were hidden, so they must have been
    // formatted then or on return.
    EXPECT_EQ(readout.gaUnitsX->text(), ".139");
    EXPECT_EQ(readout.gaUnitsY->text(), ".278");

    readout.setActive(false);
    readout.displayCoordinates(-3, 0); // always brings the live face back
    EXPECT_EQ(readout.PagePanel1->currentIndex(), 0);
    // -3 / 72 = -0.0417 keeps its sign in front of the point, and zero still shows one digit after
    // it.
    EXPECT_EQ(readout.gaUnitsX->text(), "-.042");
    EXPECT_EQ(readout.gaUnitsY->text(), ".0");
}

} // namespace
