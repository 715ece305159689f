// The length containers: the unit label and its layout, the relays between the field and the
// owner, the arrow step, and lengths written with a suffix.
#include "EventPump.h"
#include "LengthKeys.h"
#include "controls/LengthText.h"
#include "controls/gaUnitsContainer.h"
#include "controls/gaUnitsContainerWithArrows.h"
#include "controls/gaUnitsEditField.h"
#include "framework/controls/UpDownArrows.h"
#include "framework/seams/Seams.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

TEST(LengthContainerText, GetTextFromPointsWritesTheUnitsSuffix)
{
    QLocale::setDefault(QLocale::c());
    struct Case {
        double points;
        qint32 units, digits;
        const char* expected;
    };
    // 36 pt / 72 is .5 in. 10 pt is 3.528 mm, rounded to one place, and .3528 cm, where
    // centimetres get a second place. Picas ignore digits: 23.96 pt is 1 pica and 11.96 pt, the
    // remainder rounds to 12.0 and carries to 2p. Unit 7 does not exist and NaN is no length, so
    // both give empty text.
    const Case cases[] = {
        {36, 2, 1, ".5 in."},  {10, 3, 1, "3.5 mm."},
        {10, 4, 1, ".35 cm."}, {-7.2, 0, 1, "-7.2 pts."},
        {150, 1, 1, "12p6"},   {-6, 1, 1, "-0p6"},
        {0, 0, 0, ".0 pts."},  {23.96, 1, 3, "2p"},
        {72, 7, 1, ""},        {std::numeric_limits<double>::quiet_NaN(), 0, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gaUnitsContainer::getTextFromPoints(c.points, c.units, c.digits),
                  QString::fromLatin1(c.expected))
            << c.points << " " << c.units;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(gaUnitsContainer::getTextFromPoints(36, 2, 1), ",5 in.");
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}

// Both containers in a window, opened, with an owner that records what it hears.
class LengthContainers : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        plain = new gaUnitsContainer(&window);
        plain->setGeometry(0, 0, 80, 20);
        arrows = new gaUnitsContainerWithArrows(&window);
        arrows->move(0, 30);
        // Gives the focus somewhere to go, which is what makes a field commit.
        other = new QLineEdit(&window);
        other->move(0, 60);
        guard->beep = [] {};
        // The cast gives both list entries one type, which the range for needs.
        for (gaUnitsContainer* container : {plain, static_cast<gaUnitsContainer*>(arrows)})
            QObject::connect(container, &gaUnitsContainer::containerValueChangedEvent,
                             [this] { heard.push_back("changed"); });
        QObject::connect(arrows, &gaUnitsContainerWithArrows::gimmeFocus,
                         [this] { heard.push_back("focus"); });
        window.show();
        window.activateWindow();
        // The focus tests depend on an active window. A failure here stops the test body from
        // running.
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return window.isActiveWindow(); }));
        plain->setProps(false, true, 1);
        arrows->setProps(false, true, 1);
    }

    // Declared before window, so it is destroyed after it and the silent beep outlasts the
    // widgets.
    fw::SeamOverride guard;
    QWidget window;
    gaUnitsContainer* plain = nullptr;
    gaUnitsContainerWithArrows* arrows = nullptr;
    QLineEdit* other = nullptr;
    // In order of arrival: "changed" from either container, "focus" from the arrows one.
    std::vector<std::string> heard;
};

TEST_F(LengthContainers, TheFieldIsLaidOutForPlainUseBeforeTheOwnersSetProps)
{
    gaUnitsContainer fresh;
    EXPECT_FALSE(fresh.gaUnitsEditField1->acceptDecimals);
    EXPECT_FALSE(fresh.gaUnitsEditField1->acceptNegatives);
    EXPECT_EQ(fresh.gaUnitsEditField1->numSigDigits, 0);
    EXPECT_EQ(fresh.size(), QSize(165, 20));
    EXPECT_EQ(fresh.gaUnitsEditField1->geometry(), QRect(0, 0, 50, 20));
    EXPECT_EQ(fresh.StaticText1->geometry(), QRect(55, 0, 110, 20));
    EXPECT_EQ(arrows->size(), QSize(103, 23));
    // The field starts at 12 and the arrows end at 13, so they overlap by a pixel. The label ends
    // at 70 + 33 = 103, the container's width.
    EXPECT_EQ(arrows->gaUnitsEditField1->geometry(), QRect(12, 0, 53, 22));
    EXPECT_EQ(arrows->StaticText1->geometry(), QRect(70, -2, 33, 22));
    EXPECT_EQ(arrows->UDarrows1->geometry(), QRect(0, 0, 13, 23));
}

TEST_F(LengthContainers, SetUnitsLabelsTheUnitAndWidensThePlainFieldForPicas)
{
    EXPECT_EQ(plain->StaticText1->geometry(), QRect(55, 0, 25, 20));
    plain->setValueInPoints(36, false);
    // Picas write their unit inside the text, so the label goes and the field takes the full 80.
    // The value stays 36 pt throughout: 36 / 12 is 3p, then 36 / 72 is .5.
    plain->setUnits(LengthText::kPicas);
    EXPECT_TRUE(plain->StaticText1->isHidden());
    EXPECT_EQ(plain->gaUnitsEditField1->width(), 80);
    EXPECT_EQ(plain->gaUnitsEditField1->text(), "3p");
    plain->setUnits(LengthText::kInches);
    EXPECT_FALSE(plain->StaticText1->isHidden());
    EXPECT_EQ(plain->StaticText1->text(), "in");
    EXPECT_EQ(plain->gaUnitsEditField1->width(), 51);
    EXPECT_EQ(plain->gaUnitsEditField1->text(), ".5");

    // This container keeps its layout for picas: the label is emptied, not hidden, and the field
    // stays 53 wide.
    arrows->setUnits(LengthText::kPicas);
    EXPECT_EQ(arrows->StaticText1->text(), "");
    EXPECT_FALSE(arrows->StaticText1->isHidden());
    EXPECT_EQ(arrows->gaUnitsEditField1->width(), 53);

    // Indexed by unit number. Picas, 1, and the unknown unit 5 have no word, so with a suffix the
    // label is the suffix alone, without a leading blank.
    const char* shortWords[] = {"pt", "", "in", "mm", "cm", ""};
    const char* longWords[] = {"points of x",      "of x", "inches of x", "millimeters of x",
                               "centimeters of x", "of x"};
    for (qint32 units = 0; units <= 5; ++units) {
        arrows->mySuffixLabel.clear();
        arrows->setUnits(units);
        EXPECT_EQ(arrows->StaticText1->text(), QString::fromLatin1(shortWords[units]));
        arrows->mySuffixLabel = QStringLiteral("of x");
        arrows->setUnits(units);
        EXPECT_EQ(arrows->StaticText1->text(), QString::fromLatin1(longWords[units]));
    }
}

TEST_F(LengthContainers, TheOwnerDecidesEveryCommitAndHearsOfTheChange)
{
    std::vector<double> asked;
    plain->containerValidateEvent = [&](double value) {
        asked.push_back(value);
        return value < 100;
    };
    gaUnitsEditField* field = plain->gaUnitsEditField1;
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    lengthtests::type(field, QStringLiteral("1in"));
    // Losing the focus commits: the owner is asked once, with the length in points, 1 in being 72.
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(asked, (std::vector<double>{72}));
    EXPECT_EQ(plain->getValueInPoints(), 72.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"changed"}));
    EXPECT_FALSE(field->hasSelectedText());

    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    lengthtests::type(field, QStringLiteral("2in"));
    other->setFocus(Qt::MouseFocusReason);
    // 2 in is 144, over the owner's 100. A refusal brings the focus back and shows the old value
    // again, and nothing is reported.
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(plain->getValueInPoints(), 72.0);
    EXPECT_EQ(field->text(), "72.0");

    plain->containerValidateEvent = nullptr; // nobody answers: refused
    lengthtests::type(field, QStringLiteral("5"));
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(plain->getValueInPoints(), 72.0);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(LengthContainers, SetValueInPointsReportsOnlyWhenAsked)
{
    plain->setValueInPoints(5, false);
    EXPECT_TRUE(heard.empty());
    // The second argument turns the report on; the stored value and the field's text are updated
    // either way.
    plain->setValueInPoints(6, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"changed"}));
    EXPECT_EQ(plain->gaUnitsEditField1->text(), "6.0");
}

// Sends both halves of a click straight to the widget. The held buttons are left on the press and
// none on the release, since Qt gives the state after the change.
void click(QWidget* widget, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

TEST_F(LengthContainers, AnArrowStepsOnePointCommitsReportsAndAsksForTheFocus)
{
    arrows->setUnits(LengthText::kMillimetres);
    arrows->setValueInPoints(10, false);
    EXPECT_EQ(arrows->gaUnitsEditField1->text(), "3.5");
    // On this 23 high control y 4 hits the up arrow and y 19 the down arrow. The step is a point
    // whatever the unit: 11 pt is 3.88 mm, shown as 3.9.
    click(arrows->UDarrows1, QPoint(6, 4));
    EXPECT_EQ(arrows->getValueInPoints(), 11.0);
    EXPECT_EQ(arrows->gaUnitsEditField1->text(), "3.9");
    EXPECT_EQ(heard, (std::vector<std::string>{"changed", "focus"}));

    // Nobody is asked, and a field with negatives goes below zero.
    arrows->setProps(true, true, 1);
    arrows->setValueInPoints(0.5, false);
    click(arrows->UDarrows1, QPoint(6, 19));
    EXPECT_EQ(arrows->getValueInPoints(), -0.5);
}

TEST_F(LengthContainers, AnArrowStepDoesNotTakeAFieldWithoutNegativesBelowZero)
{
    arrows->setValueInPoints(0.5, false);
    // 0.5 - 1 would be -0.5 and is held at 0.
    click(arrows->UDarrows1, QPoint(6, 19));
    EXPECT_EQ(arrows->getValueInPoints(), 0.0);
    arrows->setValueInPoints(-3, false); // from code, below zero already
    // -3 + 1 is -2, still below zero, so the step up also lands on 0.
    click(arrows->UDarrows1, QPoint(6, 4));
    EXPECT_EQ(arrows->getValueInPoints(), 0.0);
    // Two clicks with "changed" and "focus" from each; the calls with false add nothing.
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(LengthContainers, TheFocusGivenToTheArrowsContainerGoesToItsFieldSelected)
{
    // Owners that let the focus go.
    plain->containerValidateEvent = [](double) { return true; };
    arrows->containerValidateEvent = [](double) { return true; };
    arrows->setValueInPoints(12, false);
    arrows->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(arrows->gaUnitsEditField1->hasFocus());
    EXPECT_EQ(arrows->gaUnitsEditField1->selectedText(), "12.0");
    // Takes the focus from the arrows' field, which commits on the way out. Without an owner that
    // answers true the focus would be pulled back.
    plain->setYourFocus();
    EXPECT_TRUE(plain->gaUnitsEditField1->hasFocus());
}

} // namespace
