/*
 * Joins a length field to a unit label, places both from a layout fixed at construction and relays
 * the field's events to the owner. The length stays in points inside the field, so a unit change
 * redraws the text and label without altering it. Edits travel up through the two lambdas set in
 * the constructor, while values from code go straight down to the field without validation.
 * mySuffixLabel is read when setUnits runs, so it must be set before that call.
 */
#include "controls/gaUnitsContainer.h"

#include "controls/LengthText.h"
#include "controls/SmallSystemFont.h"
#include "controls/gaUnitsEditField.h"

#include <QLabel>

namespace {

const gaUnitsContainer::Layout kPlainLayout{QSize(165, 20), QRect(0, 0, 50, 20),
                                            QRect(55, 0, 110, 20), true};

// The label's word for a unit: the short one, or the long one before a suffix.
QString unitWord(qint32 units, bool longWord)
{
    switch (units) {
    case LengthText::kPoints:
        return longWord ? QStringLiteral("points ") : QStringLiteral("pt");
    case LengthText::kInches:
        return longWord ? QStringLiteral("inches ") : QStringLiteral("in");
    case LengthText::kMillimetres:
        return longWord ? QStringLiteral("millimeters ") : QStringLiteral("mm");
    case LengthText::kCentimetres:
        return longWord ? QStringLiteral("centimeters ") : QStringLiteral("cm");
    default:
        return {}; // picas carry their own "p"
    }
}

QString suffixOf(qint32 units)
{
    switch (units) {
    case LengthText::kPoints:
        return QStringLiteral(" pts.");
    case LengthText::kInches:
        return QStringLiteral(" in.");
    case LengthText::kMillimetres:
        return QStringLiteral(" mm.");
    case LengthText::kCentimetres:
        return QStringLiteral(" cm.");
    default:
        return {};
    }
}

} // namespace

gaUnitsContainer::gaUnitsContainer(QWidget* parent) : gaUnitsContainer(parent, kPlainLayout) {}

gaUnitsContainer::gaUnitsContainer(QWidget* parent, const Layout& layout)
    : QWidget(parent), fw::Control(this), gaUnitsEditField1(new gaUnitsEditField(this)),
      StaticText1(new QLabel(this)), m_layout(layout)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);

    gaUnitsEditField1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gaUnitsEditField1->setFrame(true);
    QPalette white = gaUnitsEditField1->palette();
    white.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    gaUnitsEditField1->setPalette(white);
    useSmallSystemFont(gaUnitsEditField1);
    gaUnitsEditField1->setFocusPolicy(Qt::StrongFocus);
    // This overload sets just the two flags. The one with digits also extends okChars, which the
    // field's Open rebuilds, so it has to wait until after Open.
    gaUnitsEditField1->setProps(false, false);
    gaUnitsEditField1->numSigDigits = 0;

    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    useSmallSystemFont(StaticText1);

    // The owner's handler is looked up at each call, so it may be assigned or replaced after
    // construction.
    gaUnitsEditField1->validateEvent = [this](double valueInPoints) {
        return containerValidateEvent ? containerValidateEvent(valueInPoints) : false;
    };
    connect(gaUnitsEditField1, &gaUnitsEditField::valueChangedEvent, this, [this] {
        emit containerValueChangedEvent();
        clearFocus();
    });

    resize(layout.design);
    placeChildren();
}

void gaUnitsContainer::placeChildren()
{
    // In the plain layout the label ends at 55 + 110 = 165, the design width, so the gap is 0 and
    // a container 200 wide gives it 145.
    const int rightGap = m_layout.design.width() - (m_layout.label.x() + m_layout.label.width());
    StaticText1->setGeometry(m_layout.label.x(), m_layout.label.y(),
                             qMax(0, width() - rightGap - m_layout.label.x()),
                             m_layout.label.height());
    // Widening a copy keeps the stored width for the time the label returns.
    QRect field = m_layout.field;
    if (m_fieldCoversLabel)
        field.setWidth(width());
    gaUnitsEditField1->setGeometry(field);
}

void gaUnitsContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

void gaUnitsContainer::clearFocus()
{
    gaUnitsEditField1->deselect();
}

QString gaUnitsContainer::getTextFromPoints(double points, qint32 units, qint32 digits)
{
    const QChar separator = LengthText::decimalSeparator();
    if (units == LengthText::kPicas)
        return LengthText::picaText(points, separator);
    const QString text = LengthText::lengthText(
        points, units, LengthText::lengthMask(units, true, true, digits), separator);
    // An empty text means an unknown unit and gets no suffix.
    return text.isEmpty() ? text : text + suffixOf(units);
}

double gaUnitsContainer::getValueInPoints() const
{
    // This follows the key presses, so it may be a length the owner has not yet accepted.
    return gaUnitsEditField1->fieldVal();
}

void gaUnitsContainer::setProps(bool negatives, bool decimals, qint32 digits)
{
    gaUnitsEditField1->setProps(negatives, decimals, digits);
}

void gaUnitsContainer::setTheFocus()
{
    gaUnitsEditField1->setFocus();
}

void gaUnitsContainer::setYourFocus()
{
    gaUnitsEditField1->setFocus();
}

void gaUnitsContainer::setUnits(qint32 units)
{
    myUnits = units;
    // The field's setUnits redraws nothing, so the text is rebuilt from the unchanged points right
    // after it, once the new unit is in place.
    gaUnitsEditField1->setUnits(units);
    gaUnitsEditField1->setTextFromValue();
    if (!mySuffixLabel.isEmpty()) {
        // The long words end in a space, so the suffix is appended directly. For picas the word is
        // empty and the suffix stands alone.
        StaticText1->setText(unitWord(units, true) + mySuffixLabel);
        return;
    }
    if (m_layout.fieldCoversLabelForPicas) {
        m_fieldCoversLabel = units == LengthText::kPicas;
        // Beside the label the field ends four pixels before it.
        m_layout.field.setWidth(m_layout.label.x() - 4);
        // Placement reads both m_fieldCoversLabel and the field width, so it follows their update.
        placeChildren();
        StaticText1->setVisible(!m_fieldCoversLabel);
    }
    StaticText1->setText(unitWord(units, false));
}

void gaUnitsContainer::setValueInPoints(double valueInPoints, bool notify)
{
    gaUnitsEditField1->setValAndDisplay(valueInPoints);
    if (notify)
        emit containerValueChangedEvent();
}
