/*
 * Builds two fixed-pixel faces as pages of one stacked widget: a live one with two length fields
 * and a unit label, and an idle one with dashes. Positions and units go only to the live fields,
 * which keep their values while the idle face is up. The fields get their number settings in two
 * steps on opening: each field's own open2 handler first, then the control's Event_Open, which
 * relies on that order.
 */
#include "controls/contCoordinateDisplay.h"

#include "controls/SmallSystemFont.h"
#include "controls/gaUnitsEditField.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

namespace {

constexpr QSize kDesignSize(140, 18);
// Nine pixels as designed: the fields are 35 pixels wide, and at the controls' usual eleven a
// position such as "-842.0" or the label "mm." would be cut off.
constexpr int kTextSize = 9;
const QColor kLabelColour(0x4D, 0x4C, 0x4C);
const QColor kFieldBackground(0xE7, 0xE7, 0xE7);
constexpr int kLiveFace = 0;
constexpr int kIdleFace = 1;

// The page owns the label through Qt parenting, so callers may drop the returned pointer, as the
// "X:" and "Y:" labels do.
QLabel* makeLabel(const QString& text, Qt::Alignment alignment, const QRect& where, QWidget* page)
{
    auto* label = new QLabel(text, page);
    label->setGeometry(where);
    label->setAlignment(alignment | Qt::AlignVCenter);
    useSmallSystemFont(label, kTextSize);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kLabelColour);
    label->setPalette(palette);
    return label;
}

// The look of all four fields: read-only, borderless on a grey ground, never focused (there
// is nothing to edit, and a length field without an owner's consent would keep the focus).
void styleField(QLineEdit* field, const QRect& where, const QColor& textColour)
{
    field->setGeometry(where);
    field->setReadOnly(true);
    field->setFrame(false);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setTextMargins(0, 0, 0, 0);
    useSmallSystemFont(field, kTextSize);
    QPalette palette = field->palette();
    // All three colour groups are set because the idle fields are disabled: without the Disabled
    // entry they would take the style's greyed text instead of the colour asked for.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, kFieldBackground);
        palette.setColor(group, QPalette::Text, textColour);
    }
    field->setPalette(palette);
}

gaUnitsEditField* makeLengthField(const QRect& where, const QColor& textColour, QWidget* page)
{
    auto* field = new gaUnitsEditField(page);
    styleField(field, where, textColour);
    field->setText(QStringLiteral("123.4"));
    field->acceptDecimals = true;
    field->numSigDigits = 2;
    // The field is also the connection's context object, so the captured pointer cannot outlive
    // it.
    QObject::connect(field, &gaUnitsEditField::open2, field,
                     [field] { field->setProps(false, true, 1); });
    return field;
}

QLineEdit* makeIdleField(const QRect& where, QWidget* page)
{
    auto* field = new QLineEdit(QStringLiteral("---"), page);
    styleField(field, where, Qt::black);
    field->setEnabled(false);
    return field;
}

} // namespace

contCoordinateDisplay::contCoordinateDisplay(QWidget* parent)
    : QWidget(parent), fw::Control(this), PagePanel1(new QStackedWidget(this))
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);

    // The live face fills the panel's 138 pixels: the X field ends at 22 + 35 = 57, the Y field at
    // 82 + 35 = 117, and the unit label runs from 118 to 138.
    auto* live = new QWidget(PagePanel1);
    makeLabel(QStringLiteral("X:"), Qt::AlignRight, QRect(0, 0, 18, 18), live);
    gaUnitsX = makeLengthField(QRect(22, 3, 35, 15), QColor(0x13, 0x13, 0x13), live);
    makeLabel(QStringLiteral("Y:"), Qt::AlignRight, QRect(60, 0, 18, 18), live);
    gaUnitsY = makeLengthField(QRect(82, 3, 35, 15), QColor(0x03, 0x03, 0x03), live);
    stUnits = makeLabel(QString(), Qt::AlignLeft, QRect(118, 0, 20, 18), live);

    auto* idle = new QWidget(PagePanel1);
    makeLabel(QStringLiteral("X:"), Qt::AlignRight, QRect(0, 0, 18, 18), idle);
    gaUnitsX1 = makeIdleField(QRect(22, 3, 30, 15), idle);
    makeLabel(QStringLiteral("Y:"), Qt::AlignRight, QRect(55, 0, 18, 18), idle);
    gaUnitsY1 = makeIdleField(QRect(77, 3, 30, 15), idle);

    // Being a child of the stack does not make a widget a page; inserting it does, at the index
    // that the face constants name.
    PagePanel1->insertWidget(kLiveFace, live);
    PagePanel1->insertWidget(kIdleFace, idle);
    PagePanel1->setCurrentIndex(kLiveFace);
    resize(kDesignSize);
    PagePanel1->setGeometry(0, 0, 138, 18);
}

void contCoordinateDisplay::Event_Open()
{
    // After the fields' own setProps: positions left of or above the page show their sign.
    gaUnitsX->acceptNegatives = true;
    gaUnitsY->acceptNegatives = true;
}

// The design height is 18, so the term subtracted below is 0 and the panel takes the full height:
// 24 for a control 24 high.
void contCoordinateDisplay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The panel keeps its width and follows the bottom edge.
    PagePanel1->setGeometry(0, 0, 138, height() - (kDesignSize.height() - 18));
}

void contCoordinateDisplay::displayCoordinates(qint32 x, qint32 y)
{
    if (PagePanel1->currentIndex() != kLiveFace)
        PagePanel1->setCurrentIndex(kLiveFace);
    gaUnitsX->setValAndDisplay(double(x));
    gaUnitsY->setValAndDisplay(double(y));
}

// Only the face changes; after setActive(true) the fields show the last position until
// displayCoordinates brings a new one.
void contCoordinateDisplay::setActive(bool active)
{
    PagePanel1->setCurrentIndex(active ? kLiveFace : kIdleFace);
}

void contCoordinateDisplay::setUnits(qint32 unit)
{
    gaUnitsX->setUnits(unit);
    gaUnitsY->setUnits(unit);
    switch (unit) {
    case 0:
        stUnits->setText(QStringLiteral("pt."));
        break;
    case 2:
        stUnits->setText(QStringLiteral("in."));
        break;
    case 3:
        stUnits->setText(QStringLiteral("mm."));
        break;
    case 4:
        stUnits->setText(QStringLiteral("cm."));
        break;
    default:
        stUnits->setText(QString());
        break; // picas carry their own "p"
    }
    // The text is rebuilt from the kept values once both fields have the new unit, so a unit
    // change shows without waiting for the pointer to move.
    gaUnitsX->setTextFromValue();
    gaUnitsY->setTextFromValue();
}
