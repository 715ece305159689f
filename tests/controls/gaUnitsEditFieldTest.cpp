// The length field: what a key press may do to the text and the value, and what leaving the
// field commits, asks and reports.
#include "controls/gaUnitsEditField.h"

#include "EventPump.h"
#include "LengthKeys.h"
#include "controls/LengthText.h"
#include "framework/seams/Seams.h"

#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <vector>

namespace {

using lengthtests::press;
using lengthtests::type;

// The field with its committed value and accepted characters in view.
class ProbeField : public gaUnitsEditField {
public:
    using gaUnitsEditField::gaUnitsEditField;
    // Typing changes fieldVal() at once, while this value moves only when the field is left with
    // an accepted length or when setValAndDisplay loads one. Comparing the two shows whether an
    // entry has been committed.
    double committed() const { return myOldValueInPoints; }
    const QString& typable() const { return okChars; }
};

// Activation is answered through the event loop, so events are run until the window reports itself
// active. The focus tests depend on it, since a widget has focus only in the active window.
bool activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    return testsupport::runEventsUntil([&] { return window.isActiveWindow(); });
}

// Puts the field beside a plain line edit, so that there is somewhere for the focus to go when the
// field is left. Tests load a value, type over it, then leave by key or click and compare text,
// current value, committed value, beeps and change events. The window owns both widgets, so the
// raw pointers are never deleted here.
class LengthField : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the field is created, because a field takes its decimal separator from the
        // default locale when it is built. TearDown resets it, since one test switches to a comma
        // locale.
        QLocale::setDefault(QLocale::c());
        auto* layout = new QVBoxLayout(&window);
        field = new ProbeField(&window);
        other = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        guard->beep = [this] { ++beeps; };
        QObject::connect(field, &gaUnitsEditField::valueChangedEvent, [this] { ++changes; });
        ASSERT_TRUE(activate(window));
        ASSERT_TRUE(field->isControlOpen());
        // This follows the check that the control is open, because opening builds the set of
        // typable characters and setProps adds to it. Tests start without negatives and with
        // lengths shown in points.
        field->setProps(false, true, 1);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // An owner that answers every question with answer and keeps the values asked about.
    void answer(bool accept)
    {
        // The handler is installed on whatever field points to at this moment and replaces an
        // earlier one there. The list in asked keeps growing across calls, so a test that compares
        // it must count every question since its start.
        field->validateEvent = [this, accept](double value) {
            asked.push_back(value);
            return accept;
        };
    }
    // Focus as a Tab gives it: the whole text selected.
    void focusField()
    {
        field->setFocus(Qt::TabFocusReason);
        // If the field already has the focus, setFocus does nothing, so the selection is made
        // explicitly. Tests rely on it: the first typed character replaces the old text instead of
        // being added to it.
        field->selectAll();
        ASSERT_TRUE(field->hasFocus());
    }
    // A further field, opened in the window.
    ProbeField* addField()
    {
        // The window is already up, so the new field is shown and opened by hand and is ready for
        // setProps and typing as soon as this returns. It does not become the fixture's field
        // unless the caller assigns it.
        auto* added = new ProbeField(&window);
        window.layout()->addWidget(added);
        added->show();
        fw::Control::openControlsOf(added);
        return added;
    }
    void clickOther() { other->setFocus(Qt::MouseFocusReason); }

    fw::SeamOverride guard;
    QWidget window;
    ProbeField* field = nullptr;
    QLineEdit* other = nullptr;
    int beeps = 0;
    int changes = 0;
    std::vector<double> asked;
};

// The text is only a rounded view and the value keeps every digit: 10 points show as "3.5" mm but
// stay 10. Rounding in picas can carry over: 23.96 points is 1 pica and 11.96 points, which rounds
// to 12.0 and so shows as "2p". An unknown unit gives empty text and still keeps the value.
TEST_F(LengthField, ShowsItsValueInItsUnitAndKeepsItAsCommitted)
{
    struct Case {
        qint32 units;
        bool negatives;
        double points;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {LengthText::kInches, false, 36, ".5"},    {LengthText::kInches, false, 72, "1.0"},
        {LengthText::kInches, false, 90, "1.25"},  {LengthText::kInches, false, 0, ".0"},
        {LengthText::kMillimetres, false, 10, "3.5"}, {LengthText::kPoints, true, -5, "-5.0"},
        {LengthText::kPicas, true, -6, "-0p6"},    {LengthText::kPicas, false, 23.96, "2p"},
        {LengthText::kPoints, false, -5, "-5.0"},  // no negatives: the sign is still shown
        {7, false, 72, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The unit and the negative flag are set before the value, because setValAndDisplay writes
        // the text for the settings in force at that moment.
        field->setUnits(c.units);
        field->acceptNegatives = c.negatives;
        field->setValAndDisplay(c.points);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.text)) << c.units << " " << c.points;
        EXPECT_EQ(field->fieldVal(), c.points);
        EXPECT_EQ(field->committed(), c.points);
    }
    field->setValAndDisplay(std::numeric_limits<double>::quiet_NaN());
    // A value that is not a number is ignored, which leaves the 72 of the last case.
    EXPECT_EQ(field->fieldVal(), 72.0);
}

TEST_F(LengthField, OpenBuildsTheTypableCharactersAndSetPropsOnlyAddsToThem)
{
    const QString base = QStringLiteral("0123456789\"incmpts") + QChar(28) + QChar(29) + QChar(30)
                         + QChar(31) + QChar(8) + QChar(9);
    EXPECT_EQ(field->typable(), base + QStringLiteral("."));
    field->setProps(true, false, 2);
    field->setProps(false, false, 2);
    // The minus sign added by the first call is still there after the second call passes false.
    // The typable set therefore does not tell whether negatives are accepted at present.
    EXPECT_EQ(field->typable(), base + QStringLiteral(".-"));
    EXPECT_FALSE(field->typable().contains(QChar(127)));
}

TEST_F(LengthField, TypingUpdatesTheValueAndRefusedKeysBeepWithoutEffect)
{
    focusField();
    type(field, QStringLiteral("1in"));
    EXPECT_EQ(field->text(), "1in");
    // One inch is 72 points. The value follows each key, before anything is committed.
    EXPECT_EQ(field->fieldVal(), 72.0);
    EXPECT_EQ(beeps, 0);

    const struct {
        int key;
        QString text;
    } refused[] = {
        {Qt::Key_Delete, {}}, // forward delete is not typable
        {Qt::Key_X, QStringLiteral("x")},
        {Qt::Key_Minus, QStringLiteral("-")}, // no negatives
        {Qt::Key_Space, QStringLiteral(" ")},
        {Qt::Key_Home, {}},
        {Qt::Key_3, QStringLiteral("3")}, // "1in3" is no length
    };
    // A key can be refused for two reasons: its character is not typable, or the text it would
    // produce is no length. The 3 is typable and fails only on the second test.
    for (const auto& key : refused)
        press(field, key.key, key.text);
    EXPECT_EQ(beeps, 6);
    EXPECT_EQ(field->text(), "1in");
    EXPECT_EQ(field->fieldVal(), 72.0);
}

TEST_F(LengthField, BackspaceArrowsAndEveryTypedChangeCounts)
{
    field->setUnits(LengthText::kMillimetres);
    field->setValAndDisplay(10);
    focusField();

    // Moving the caret also drops the selection made by focusField. Otherwise Backspace would
    // delete the whole text.
    field->setCursorPosition(0);
    press(field, Qt::Key_Backspace); // at the start: nothing to take
    EXPECT_EQ(field->text(), "3.5");
    // A key that changes nothing must not read the text again: "3.5" mm would give about 9.92
    // points in place of 10.
    EXPECT_EQ(field->fieldVal(), 10.0);

    press(field, Qt::Key_Down);
    EXPECT_EQ(field->cursorPosition(), 3);
    // Every typed change counts, however small: "3.50" is 3.5 mm, no longer the 10 points
    // that "3.5" was shown for, and "3.501" is 3.501 mm.
    type(field, QStringLiteral("0"));
    EXPECT_EQ(field->text(), "3.50");
    EXPECT_DOUBLE_EQ(field->fieldVal(), 3.5 * LengthText::kPointsPerMillimetre);
    type(field, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(field->fieldVal(), 3.501 * LengthText::kPointsPerMillimetre);
    press(field, Qt::Key_Backspace);
    EXPECT_DOUBLE_EQ(field->fieldVal(), 3.5 * LengthText::kPointsPerMillimetre);
    press(field, Qt::Key_Backspace);
    press(field, Qt::Key_Backspace);
    // The unfinished "3." reads as 3 mm, so the value stays usable halfway through an entry.
    EXPECT_EQ(field->text(), "3.");
    EXPECT_DOUBLE_EQ(field->fieldVal(), 3 * LengthText::kPointsPerMillimetre);

    press(field, Qt::Key_Up);
    EXPECT_EQ(field->cursorPosition(), 0);
    EXPECT_EQ(field->text(), "3.");

    field->selectAll();
    press(field, Qt::Key_Backspace); // the empty text reads as 0
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->fieldVal(), 0.0);
    EXPECT_EQ(beeps, 0);
}

TEST_F(LengthField, TheLengthTypedIsTheLengthCommittedAndIsShownRoundedToTheMask)
{
    field->setProps(true, true, 1);
    answer(true);
    struct Case {
        qint32 units;
        const char* typed;
        double points;
        const char* shown; // after Tab: rounded to the mask's last place
    };
    const Case cases[] = {
        // Inches, mask "-####.0##".
        {LengthText::kInches, "-.0278", -2.0016, "-.028"},
        {LengthText::kInches, "-.0272", -1.9584, "-.027"},
        {LengthText::kInches, "1.23456", 88.88832, "1.235"},
        {LengthText::kInches, "2.0016pt", 2.0016, ".028"},
        // Centimetres, mask "-####.0#".
        {LengthText::kCentimetres, ".0706", 2.00126, ".07"},
        {LengthText::kCentimetres, "-.0749", -2.12315, "-.07"},
        {LengthText::kCentimetres, "1.006", 28.51653, "1.01"},
        // Millimetres and points, mask "-####.0".
        {LengthText::kMillimetres, ".706", 2.00126, ".7"},
        {LengthText::kMillimetres, "-.0278in", -2.0016, "-.7"},
        {LengthText::kPoints, "-1.94", -1.94, "-1.9"},
        {LengthText::kPoints, "12.349", 12.349, "12.3"},
        {LengthText::kPoints, "-.05", -0.05, "-.1"},
        // Picas: the remainder in the pica form, rounded to a tenth.
        {LengthText::kPicas, "1p1.46", 13.46, "1p1.5"},
        {LengthText::kPicas, "-2.5", -30.0, "-2p6"},
    };
    for (const Case& c : cases) {
        changes = 0;
        field->setUnits(c.units);
        // Loads a known 0 so that a commit left over from the row before cannot pass for this one.
        // It raises no change event, as the count of exactly 1 below shows.
        field->setValAndDisplay(0);
        focusField();
        type(field, QString::fromLatin1(c.typed));
        // The tolerance covers the expected points being written with few decimals, yet it is
        // tight enough to notice a value taken from the rounded text: "1.235" inches would be
        // 88.92 points, not 88.88832.
        EXPECT_NEAR(field->fieldVal(), c.points, 0.001) << c.units << " " << c.typed;
        press(field, Qt::Key_Tab, QStringLiteral("\t"));
        EXPECT_TRUE(other->hasFocus()) << c.typed;
        EXPECT_EQ(field->text(), QString::fromLatin1(c.shown)) << c.units << " " << c.typed;
        EXPECT_NEAR(field->committed(), c.points, 0.001) << c.units << " " << c.typed;
        EXPECT_NEAR(field->fieldVal(), c.points, 0.001) << c.units << " " << c.typed;
        EXPECT_EQ(changes, 1) << c.typed;
    }
    EXPECT_EQ(beeps, 0);
}

TEST_F(LengthField, TabWithAnAcceptingOwnerCommitsAskingTwiceAndReportsOnce)
{
    answer(true);
    focusField();
    type(field, QStringLiteral("3p6"));
    press(field, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_TRUE(other->hasFocus());
    // 3 picas and 6 points make 3 * 12 + 6 = 42 points. A single Tab puts the same question to the
    // owner twice, so a validateEvent handler must give the same answer when it is repeated.
    EXPECT_EQ(asked, (std::vector<double>{42, 42}));
    EXPECT_EQ(field->text(), "42.0");
    EXPECT_EQ(field->committed(), 42.0);
    EXPECT_EQ(field->selectedText(), "");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(beeps, 0);
}

TEST_F(LengthField, TabOrReturnWithARefusingOrAbsentOwnerBeepsRestoresAndKeepsTheFocus)
{
    for (const bool handled : {true, false}) {
        for (const int key : {int(Qt::Key_Tab), int(Qt::Key_Return), int(Qt::Key_Enter)}) {
            beeps = 0;
            // Removes the handler of the round before. With handled false the field then has no
            // owner at all, and that counts as a refusal.
            field->validateEvent = nullptr;
            if (handled)
                answer(false);
            field->setValAndDisplay(12);
            focusField();
            type(field, QStringLiteral("5"));
            press(field, key);
            EXPECT_TRUE(field->hasFocus()) << handled << " " << key;
            // Refusing a key beeps and restores the last value, while a refused click elsewhere
            // restores it without a sound.
            EXPECT_EQ(beeps, 1);
            EXPECT_EQ(field->text(), "12.0");
            EXPECT_EQ(field->fieldVal(), 12.0);
        }
    }
    // Counted over all six rounds: neither loading 12 nor a refused entry raises the event.
    EXPECT_EQ(changes, 0);
}

TEST_F(LengthField, ReturnWithAnAcceptingOwnerRewritesTheTextAndCommitsOnlyOnLeaving)
{
    answer(true);
    focusField();
    type(field, QStringLiteral("1in"));
    press(field, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(field->text(), "72.0");
    // Return asks the owner and tidies the text, but the committed value is still the initial 0.
    // Only the loss of focus that follows commits 72 and raises the event.
    EXPECT_EQ(field->committed(), 0.0);
    EXPECT_EQ(changes, 0);
    clickOther();
    EXPECT_EQ(field->committed(), 72.0);
    EXPECT_EQ(changes, 1);
}

TEST_F(LengthField, ClickingAwayCommitsTheShownTextOrTakesTheFocusBack)
{
    field->setUnits(LengthText::kMillimetres);
    field->setValAndDisplay(10);

    // Leaving without typing keeps the length: the display only rounds it.
    answer(true);
    focusField();
    clickOther();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(field->committed(), 10.0);
    EXPECT_EQ(field->text(), "3.5");
    // The event is raised although the length is still 10. It tells that the field was left with
    // an accepted value, not that the value is a different one.
    EXPECT_EQ(changes, 1);

    // A half-typed word passes the keys but not the commit: nothing is reported.
    focusField();
    // Drops the selection and puts the caret at the end, so the next character is added to "3.5"
    // and does not replace it.
    field->end(false);
    type(field, QStringLiteral(" i").mid(1));
    EXPECT_EQ(field->text(), "3.5i");
    clickOther();
    EXPECT_TRUE(field->hasFocus());
    // Text that is no length stays as typed so that the user can finish it, for example to
    // "3.5in". Only an owner's refusal puts the old value back.
    EXPECT_EQ(field->text(), "3.5i");
    EXPECT_EQ(field->committed(), 10.0);
    EXPECT_EQ(changes, 1);

    // A refusing owner: the old value comes back, silently, and the focus stays.
    answer(false);
    // setText does not pass through the key handling, so the 7 mm are read and put to the owner
    // only when the focus leaves.
    field->setText(QStringLiteral("7"));
    clickOther();
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->text(), "3.5");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(beeps, 0);
}

TEST_F(LengthField, PastedTextIsReadOnlyByTheCommit)
{
    field->setProps(false, false, 0);
    answer(true);
    field->setValAndDisplay(4);
    focusField();
    field->setText(QStringLiteral("-5"));
    clickOther();
    EXPECT_TRUE(field->hasFocus());
    // The owner would accept anything here, so it is the field itself that turns down -5, because
    // negatives are off.
    EXPECT_EQ(field->committed(), 4.0);
    EXPECT_EQ(changes, 0);

    // This could not be typed, since neither the blank nor the letter "a" is among the typable
    // characters. The commit still understands the word and reads 2 * 12 = 24 points.
    field->setText(QStringLiteral("2 picas"));
    clickOther();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(field->committed(), 24.0);
    EXPECT_EQ(field->text(), "24");
}

TEST_F(LengthField, TwoRefusingFieldsDoNotHandTheFocusToAndFro)
{
    ProbeField* second = addField();
    int secondAsked = 0;
    // The second field needs its own handler and counter, because answer() works only on the
    // fixture's field.
    second->validateEvent = [&](double) {
        ++secondAsked;
        return false;
    };
    answer(false);
    focusField();
    second->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(asked.size(), 1u);
    // The second field loses the focus again as soon as the first takes it back. If it asked its
    // owner then, it would refuse as well and pull the focus back in turn.
    EXPECT_EQ(secondAsked, 0);
}

TEST_F(LengthField, AnotherWindowComingForwardNeitherCommitsNorTakesTheFocusBack)
{
    answer(false);
    focusField();
    type(field, QStringLiteral("5"));
    QWidget otherWindow;
    auto* otherField = new QLineEdit(&otherWindow);
    // Chosen before the window is activated, so that this line edit receives the focus as soon as
    // the window comes forward.
    otherField->setFocus();
    ASSERT_TRUE(activate(otherWindow));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(QApplication::focusWidget(), otherField);
    // The first window still remembers the field as its focus widget, and the typed 5 is kept
    // uncommitted, so the user can carry on there after switching back.
    EXPECT_EQ(window.focusWidget(), field);
    EXPECT_EQ(field->fieldVal(), 5.0);
}

TEST_F(LengthField, ACommaLocaleShowsTypesAndReadsItsComma)
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    answer(true); // the first field, built in the C locale, lets the focus go
    // From here on the fixture's helpers work on the new field, which is built after the locale
    // change and so uses the comma. The field from SetUp keeps its full stop.
    field = addField();
    field->setProps(false, true, 1);
    field->setUnits(LengthText::kMillimetres);
    field->setValAndDisplay(10);
    EXPECT_EQ(field->text(), "3,5");

    // Handlers belong to one field, so the acceptance given to the first field does not cover this
    // one.
    answer(true);
    field->setUnits(LengthText::kPoints);
    focusField();
    type(field, QStringLiteral("12,5"));
    EXPECT_EQ(field->fieldVal(), 12.5);
    press(field, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(field->text(), "12,5");
    EXPECT_EQ(field->committed(), 12.5);

    focusField();
    type(field, QStringLiteral("1.")); // "1" then a full stop, which is no separator here
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(field->text(), "1");
}

} // namespace
