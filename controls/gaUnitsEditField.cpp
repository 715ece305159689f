#include "controls/gaUnitsEditField.h"

#include "controls/LengthText.h"
#include "framework/controls/ModifierKeys.h"
#include "framework/seams/Seams.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <cmath>

namespace {

// The control characters the filter knows keys by.
constexpr char16_t kEnterChar = 3;
constexpr char16_t kBackspaceChar = 8;
constexpr char16_t kTabChar = 9;
constexpr char16_t kReturnChar = 13;
constexpr char16_t kLeftChar = 28;
constexpr char16_t kRightChar = 29;
constexpr char16_t kUpChar = 30;
constexpr char16_t kDownChar = 31;
constexpr char16_t kDeleteChar = 127;

// Set while a field takes the focus back, so that the field losing it then does not commit
// and take it back in turn.
bool gTakingFocusBack = false;

// The text a key types, with the editing keys as their control characters.
QString keyText(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QString(QChar(kTabChar));
    case Qt::Key_Return:
        return QString(QChar(kReturnChar));
    case Qt::Key_Enter:
        return QString(QChar(kEnterChar));
    case Qt::Key_Left:
        return QString(QChar(kLeftChar));
    case Qt::Key_Right:
        return QString(QChar(kRightChar));
    case Qt::Key_Up:
        return QString(QChar(kUpChar));
    case Qt::Key_Down:
        return QString(QChar(kDownChar));
    case Qt::Key_Backspace:
        return QString(QChar(kBackspaceChar));
    case Qt::Key_Delete:
        return QString(QChar(kDeleteChar));
    default:
        return event->text();
    }
}

// Keys the filter leaves alone: modifiers on their own, and shortcuts (copy, paste, select
// all), which reach the text without typing it.
bool isOutsideTheFilter(const QKeyEvent* event)
{
    return fw::isModifierOnlyKey(event->key())
           || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
}

} // namespace

gaUnitsEditField::gaUnitsEditField(QWidget* parent) : QLineEdit(parent), fw::Control(this) {}

qint32 gaUnitsEditField::countSpecificChar(const QString& text, const QString& ch)
{
    return ch.isEmpty() ? 0 : qint32(text.count(ch, Qt::CaseInsensitive));
}

bool gaUnitsEditField::isCharacterNumeric(const QString& ch, const QString& separator)
{
    return !ch.isEmpty()
           && (QStringLiteral("-0123456789") + separator).contains(ch, Qt::CaseSensitive);
}

void gaUnitsEditField::restoreOldValue()
{
    myValueInPoints = myOldValueInPoints;
    setTextFromValue();
}

void gaUnitsEditField::setProps(bool negatives, bool decimals)
{
    acceptNegatives = negatives;
    acceptDecimals = decimals;
}

void gaUnitsEditField::setProps(bool negatives, bool decimals, qint32 digits)
{
    numSigDigits = digits;
    setProps(negatives, decimals);
    if (acceptNegatives)
        okChars += QLatin1Char('-');
    if (acceptDecimals)
        okChars += LengthText::decimalSeparator();
}

void gaUnitsEditField::setTextFromValue()
{
    // A field without negatives meets a negative value only from code; it shows the sign
    // rather than a different length.
    const bool sign = acceptNegatives || myValueInPoints < 0;
    const QString mask = LengthText::lengthMask(myUnits, sign, acceptDecimals, numSigDigits);
    m_shownText =
        LengthText::lengthText(myValueInPoints, myUnits, mask, LengthText::decimalSeparator());
    setText(m_shownText);
}

void gaUnitsEditField::setUnits(qint32 units)
{
    myUnits = units;
}

void gaUnitsEditField::setValAndDisplay(double valueInPoints)
{
    if (!std::isfinite(valueInPoints))
        return;
    myValueInPoints = valueInPoints;
    myOldValueInPoints = valueInPoints;
    setTextFromValue();
}

bool gaUnitsEditField::setValueFromText()
{
    // The text the field showed itself stands for the live value, which the display only
    // rounds: reading it back would move the length to the display's last place.
    if (text() == m_shownText) {
        setTextFromValue();
        myOldValueInPoints = myValueInPoints;
        return true;
    }
    const auto value = LengthText::parseLength(
        text(), {acceptNegatives, acceptDecimals, myUnits, true, LengthText::decimalSeparator()});
    if (!value) {
        takeFocusBack();
        return false;
    }
    myValueInPoints = *value;
    setTextFromValue();
    myOldValueInPoints = myValueInPoints;
    return true;
}

bool gaUnitsEditField::textRepresentsGoodValue(const QString& candidate,
                                               double& valueInPoints) const
{
    const auto value = LengthText::parseLength(candidate, {acceptNegatives, acceptDecimals, myUnits,
                                                           false, LengthText::decimalSeparator()});
    if (!value)
        return false;
    // The length typed, to its last digit, however the display would round it.
    valueInPoints = *value;
    return true;
}

void gaUnitsEditField::Event_Open()
{
    okChars = QStringLiteral("0123456789\"incmpts");
    for (char16_t ch : {kLeftChar, kRightChar, kUpChar, kDownChar, kBackspaceChar, kTabChar})
        okChars += QChar(ch);
    myValueInPoints = 0;
    emit open2();
}

bool gaUnitsEditField::event(QEvent* event)
{
    // Tab reaches a widget here, before keyPressEvent, so the filter sits here for every key.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isOutsideTheFilter(key) && filterKey(key)) {
            key->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

bool gaUnitsEditField::filterKey(QKeyEvent* event)
{
    const QString key = keyText(event);
    const QChar first = key.isEmpty() ? QChar() : key.front();
    if (first == QChar(kTabChar) || first == QChar(kReturnChar) || first == QChar(kEnterChar)) {
        setTextFromValue();
        if (askOwner(myValueInPoints))
            return false;
        fw::seams().beep();
        restoreOldValue();
        return true;
    }
    if (first == QChar(kLeftChar) || first == QChar(kRightChar))
        return false;
    if (first == QChar(kUpChar)) {
        setCursorPosition(0);
        return true;
    }
    if (first == QChar(kDownChar)) {
        setCursorPosition(int(text().size()));
        return true;
    }
    bool allowed = !key.isEmpty();
    for (QChar ch : key)
        allowed = allowed && okChars.contains(ch, Qt::CaseInsensitive);
    if (!allowed) {
        fw::seams().beep();
        return true;
    }

    const QString current = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? int(selectedText().size()) : 0;
    QString left = current.left(start);
    const QString right = current.mid(start + length);
    QString candidate;
    if (first == QChar(kBackspaceChar)) {
        if (length == 0 && !left.isEmpty())
            left.chop(1);
        candidate = left + right;
    } else {
        candidate = left + key + right;
    }

    // A key that leaves the text as it is (Backspace at the start) leaves the value too.
    if (candidate == current)
        return false;
    double value = 0;
    if (textRepresentsGoodValue(candidate, value)) {
        myValueInPoints = value;
        return false;
    }
    fw::seams().beep();
    return true;
}

bool gaUnitsEditField::askOwner(double valueInPoints) const
{
    return validateEvent ? validateEvent(valueInPoints) : false;
}

void gaUnitsEditField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
}

void gaUnitsEditField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window coming to the front, or a context menu, leaves this field its window's
    // focus: the value is committed when the focus really leaves. A field that loses the
    // focus to another one taking it back has not been edited since it got it.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason
        || gTakingFocusBack || m_committing)
        return;
    commitOnLeaving();
}

void gaUnitsEditField::commitTyping()
{
    if (!m_committing)
        commitOnLeaving();
}

void gaUnitsEditField::commitOnLeaving()
{
    m_committing = true;
    if (askOwner(myValueInPoints)) {
        if (setValueFromText()) {
            setCursorPosition(0);
            deselect();
            update();
            emit valueChangedEvent();
        }
    } else {
        restoreOldValue();
        takeFocusBack();
    }
    m_committing = false;
}

void gaUnitsEditField::takeFocusBack()
{
    if (gTakingFocusBack || !isVisible() || !isEnabled())
        return;
    const QWidget* next = QApplication::focusWidget();
    if (next != nullptr && next != this && next->window() != window())
        return;
    gTakingFocusBack = true;
    setFocus(Qt::OtherFocusReason);
    gTakingFocusBack = false;
}
