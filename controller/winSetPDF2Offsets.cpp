/*
 * Builds a small fixed-size dialog with two length fields and runs it as a modal wait.
 * setOffestsOK copies the engine's settings, loads the fields from the copy and enters exec();
 * while that loop runs, a committed field value passes through fieldValueChanged into the engine.
 * The button handlers raise m_leaving and set okPushed before they call done(), and the code after
 * exec() reads okPushed to decide whether the copy goes back. The sheet then leaves g_sheet and
 * schedules its own deletion, so a pointer from instance() serves one run only.
 */
#include "controller/winSetPDF2Offsets.h"

#include "controller/winController.h"
#include "controls/SmallSystemFont.h"
#include "controls/gaUnitsContainerWithArrows.h"
#include "controls/gaUnitsEditField.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/app/WindowSingleton.h"
#include "framework/seams/Seams.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Let go at the end of setOffestsOK, before the sheet is deleted, so that it does not keep a
// pointer to a dying dialog.
fw::WindowSingleton<winSetPDF2Offsets> g_sheet;

QLabel* label(QWidget* parent, const QString& text, Qt::Alignment alignment, QRect where)
{
    auto* control = new QLabel(text, parent);
    control->setGeometry(where);
    control->setAlignment(alignment | Qt::AlignVCenter);
    useSmallSystemFont(control);
    return control;
}

QPushButton* button(QWidget* parent, const QString& caption, QRect where)
{
    auto* control = new QPushButton(caption, parent);
    control->setGeometry(where);
    // An auto-default button in a dialog becomes the default when it takes the focus. Switched
    // off, OK stays the button that Return presses even while Cancel has the focus.
    control->setAutoDefault(false);
    useSmallSystemFont(control);
    return control;
}

} // namespace

winSetPDF2Offsets* winSetPDF2Offsets::instance()
{
    return g_sheet.instance([] { return new winSetPDF2Offsets(); });
}

winSetPDF2Offsets* winSetPDF2Offsets::existing()
{
    return g_sheet.existing();
}

winSetPDF2Offsets::winSetPDF2Offsets()
{
    setObjectName(QStringLiteral("winSetPDF2Offsets"));
    setWindowTitle(QStringLiteral("PDF 2 Offsets"));
    setFixedSize(250, 150);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    StaticText3 = label(this, QStringLiteral("Offsets of PDF 2 relatvie to PDF 1"),
                        Qt::AlignHCenter, QRect(0, 15, 250, 20));
    StaticText2 = label(this, QStringLiteral("X:"), Qt::AlignRight, QRect(67, 44, 20, 20));
    gaUnitsContainerWithArrowsX = new gaUnitsContainerWithArrows(this);
    gaUnitsContainerWithArrowsX->setGeometry(88, 44, 103, 23);
    StaticText1 = label(this, QStringLiteral("Y:"), Qt::AlignRight, QRect(67, 76, 20, 20));
    gaUnitsContainerWithArrowsY = new gaUnitsContainerWithArrows(this);
    gaUnitsContainerWithArrowsY->setGeometry(88, 75, 103, 23);
    pbCancel = button(this, QStringLiteral("Cancel"), QRect(99, 110, 60, 20));
    pbOK = button(this, QStringLiteral("OK"), QRect(171, 110, 59, 20));
    pbOK->setDefault(true);

    // The fields' Open, then what the sheet's Open handlers of the fields do.
    fw::Control::openControlsOf(this);
    for (auto* field : {gaUnitsContainerWithArrowsX, gaUnitsContainerWithArrowsY}) {
        field->setProps(true, true, 1);
        // Points, only until setOffestsOK puts the engine's unit in.
        field->setUnits(0);
        // Once a button was pressed any value passes, so a field that loses the focus while the
        // sheet closes raises no objection; before that the controller's length limit decides.
        field->containerValidateEvent = [this](double valueInPoints) {
            return m_leaving || winController::isAcceptableLength(valueInPoints);
        };
        connect(field, &gaUnitsContainerWithArrows::gimmeFocus, this,
                [this, field] { gimmeFocus(field); });
    }
    connect(gaUnitsContainerWithArrowsX, &gaUnitsContainer::containerValueChangedEvent, this,
            [this] { fieldValueChanged(true); });
    connect(gaUnitsContainerWithArrowsY, &gaUnitsContainer::containerValueChangedEvent, this,
            [this] { fieldValueChanged(false); });
    connect(pbOK, &QPushButton::clicked, this, &winSetPDF2Offsets::pbOK_Action);
    connect(pbCancel, &QPushButton::clicked, this, &winSetPDF2Offsets::pbCancel_Action);
}

bool winSetPDF2Offsets::setOffestsOK(QWidget* owner)
{
    const auto engine = modGlobals::thePDFManager();
    // A copy by value, untouched by the edits made while the sheet is up; it is both what the
    // fields start from and what a cancel hands back.
    const modGlobals::pdfRasterizationParams kept = engine->getRasterParams();
    gaUnitsContainerWithArrowsX->setUnits(engine->getUOM());
    gaUnitsContainerWithArrowsY->setUnits(engine->getUOM());
    gaUnitsContainerWithArrowsX->setValueInPoints(kept.pdf2OffsetX, false);
    gaUnitsContainerWithArrowsY->setValueInPoints(kept.pdf2OffsetY, false);

    // Both flags must be down before the loop starts: with m_leaving still raised,
    // fieldValueChanged would drop every edit and the fields would accept any length.
    m_leaving = false;
    okPushed = false;
    // setParent with flags replaces the window flags set in the constructor, so the title bar is
    // asked for again and the close button is left out again. Without an owner the constructor's
    // flags stand.
    if (owner != nullptr)
        setParent(owner, Qt::Sheet | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Set before exec() shows the sheet, because a change of modality does nothing to a visible
    // window. It blocks the owner's window rather than the whole application.
    setWindowModality(Qt::WindowModal);
    exec();

    const double currentX = engine->getRasterParams().pdf2OffsetX;
    const double currentY = engine->getRasterParams().pdf2OffsetY;
    // Opened at X 0, moved to 10 and cancelled: 10 differs from 0, so the copy goes back. When the
    // offsets still match, nothing is written and no listener is told.
    if (!okPushed && (currentX != kept.pdf2OffsetX || currentY != kept.pdf2OffsetY))
        engine->setRasterParams(kept);

    const bool result = okPushed;
    g_sheet.forget();
    hide();
    // The deletion waits for the event loop, so this method can still return normally; the caller
    // must not use the sheet afterwards.
    deleteLater();
    return result;
}

void winSetPDF2Offsets::pbOK_Action()
{
    // What was typed into the focused field counts, as it would on leaving the field.
    QWidget* focused = focusWidget();
    // The focus sits in the edit field inside the container, so that inner widget is what has to
    // be compared.
    for (auto* field : {gaUnitsContainerWithArrowsX, gaUnitsContainerWithArrowsY}) {
        if (focused == field->gaUnitsEditField1)
            field->gaUnitsEditField1->commitTyping();
    }
    // Raised only after commitTyping, as fieldValueChanged ignores every value from here on, and
    // before done(), which hides the sheet and so takes the focus from its field.
    m_leaving = true;
    okPushed = true;
    done(QDialog::Accepted);
}

void winSetPDF2Offsets::pbCancel_Action()
{
    m_leaving = true;
    okPushed = false;
    done(QDialog::Rejected);
}

void winSetPDF2Offsets::fieldValueChanged(bool xField)
{
    if (m_leaving)
        return;
    const auto engine = modGlobals::thePDFManager();
    modGlobals::pdfRasterizationParams p = engine->getRasterParams();
    // A reference into the local copy p: assigning to it below changes p, and the whole of p then
    // goes to the engine. As p was fetched just now, the other axis keeps its current offset.
    double& offset = xField ? p.pdf2OffsetX : p.pdf2OffsetY;
    const double value =
        (xField ? gaUnitsContainerWithArrowsX : gaUnitsContainerWithArrowsY)->getValueInPoints();
    // Committing an unchanged value stops here, so the engine does not announce settings that are
    // the same.
    if (value == offset)
        return;
    offset = value;
    engine->setRasterParams(p);
}

void winSetPDF2Offsets::gimmeFocus(gaUnitsContainerWithArrows* field)
{
    fw::seams().focusWindowItself(this);
    field->setYourFocus();
}
