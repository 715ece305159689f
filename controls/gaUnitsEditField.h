#pragma once
// The length field: a single-line text field that holds one length, kept in points, shown and
// typed in one of the five units of LengthText. Every key press is tested before the field
// performs it so the text stays a readable length; leaving the field reads the whole text again
// and asks the owner (validateEvent) before the value is committed. GUI thread only.
//
// The length is the one typed, to its last digit; the display only rounds it to the mask's
// last place. The text the field showed itself stands for the value it was made from, so
// leaving a field untouched (or after Tab, which rewrites the text from the value) never moves
// its length to the rounded one.
//
// The owner hears from the field through open2 (end of the field's Open, the place for
// setProps), validateEvent (a handler answering whether a value may be committed; a field
// without one rejects every value) and valueChangedEvent (after a successful commit on
// leaving the field). Setting a value from code (setValAndDisplay) commits without asking.
//
// Leaving the field with a value that the owner or the grammar refuses takes the keyboard
// focus back, but only from a widget of the same window, and never while another field is
// taking it back, so two refusing fields cannot hand the focus to and fro. A window that loses
// activation keeps its field focused and nothing is committed until the focus really leaves.

#include "framework/controls/Control.h"

#include <QLineEdit>
#include <functional>

class QKeyEvent;

class gaUnitsEditField : public QLineEdit, public fw::Control {
    Q_OBJECT
public:
    explicit gaUnitsEditField(QWidget* parent = nullptr);

    // A fractional part may be typed and the display shows decimal places.
    bool acceptDecimals = true;
    // A leading minus may be typed and the display shows the sign of a negative value.
    bool acceptNegatives = false;
    // The decimal places of the display (LengthText::lengthMask).
    qint32 numSigDigits = 1;

    // Asked with the value in points before it is committed; unset means every value is
    // refused.
    std::function<bool(double)> validateEvent;

    // How many characters of text equal ch, without regard to case.
    static qint32 countSpecificChar(const QString& text, const QString& ch);
    // The live value in points, following the key presses.
    double fieldVal() const { return myValueInPoints; }
    // Whether ch is one of "-0123456789" or the separator.
    static bool isCharacterNumeric(const QString& ch, const QString& separator);
    // Commits the text as leaving the field does (the owner is asked first): for a button that
    // ends a dialog while the field still holds the focus, so what was typed is not lost.
    void commitTyping();
    // Puts the last committed value back, with its text.
    void restoreOldValue();
    void setProps(bool negatives, bool decimals);
    // Also lets "-" and the decimal separator be typed when the settings allow them. Characters
    // are only ever added: call after the field's Open, which rebuilds them.
    void setProps(bool negatives, bool decimals, qint32 digits);
    // Shows the live value in the field's unit.
    void setTextFromValue();
    // The unit of the display and of a number typed without a unit word; redraws nothing.
    void setUnits(qint32 units);
    qint32 units() const { return myUnits; }
    // Sets the live and the committed value and shows it; asks nobody, reports nothing. A
    // value that is not finite is ignored.
    void setValAndDisplay(double valueInPoints);
    // Commits the field's own text: on success the value (the live value while the text is
    // the one the field last showed, else the text's length), its text in the field's unit and
    // the committed value; otherwise nothing changes and the field takes the focus back.
    // Answers whether the text was read.
    bool setValueFromText();
    // Whether typing may leave the text as candidate; sets valueInPoints to the candidate's
    // length when it may. Changes nothing in the field.
    bool textRepresentsGoodValue(const QString& candidate, double& valueInPoints) const;

signals:
    void open2();
    void valueChangedEvent();

protected:
    void Event_Open() override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    double myOldValueInPoints = 0;
    qint32 myUnits = 0;
    double myValueInPoints = 0;
    // The characters a key press may insert, and the editing keys the filter lets through.
    QString okChars;

private:
    // The key filter; true when the key is swallowed.
    bool filterKey(QKeyEvent* event);
    bool askOwner(double valueInPoints) const;
    void commitOnLeaving();
    void takeFocusBack();

    bool m_committing = false;
    // The text setTextFromValue last wrote: the rounded display of the live value.
    QString m_shownText;
};
