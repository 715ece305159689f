// The controller window's comparison settings. Every handler fetches the engine's whole
// settings value, changes one field and hands the value back; the engine then tells every
// listener (this window too, before the handler goes on) through paramsChanged.

#include "controller/winController.h"

#include "controller/winSetPDF2Offsets.h"
#include "controls/gaUnitsContainer.h"
#include "engine/clsPDFRasterizationManager.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/ImageWell.h"
#include "framework/controls/PopupMenu.h"
#include "framework/graphics/Picture.h"
#include "framework/seams/Seams.h"

namespace {

using Params = modGlobals::pdfRasterizationParams;

// Fetches the settings, lets `change` alter its copy and hands the copy back.
template <class Change>
void changeParams(Change change)
{
    const auto engine = modGlobals::thePDFManager();
    Params p = engine->getRasterParams();
    change(p);
    engine->setRasterParams(p);
}

// A code popup's choice: the row's tag becomes the setting; no row changes nothing.
void setCodeFromRow(const fw::PopupMenu& popup, int index, qint32 Params::*setting)
{
    if (index < 0)
        return;
    const qint32 code = popup.RowTag(index).IntegerValue();
    changeParams([code, setting](Params& p) { p.*setting = code; });
}

} // namespace

void winController::puRes_Change(int index)
{
    if (index < 0)
        return;
    const double factor = puRes->RowTag(index).DoubleValue();
    changeParams([factor](Params& p) { p.rasterFactor = factor; });
}

void winController::puBox_Change(int index)
{
    setCodeFromRow(*puBox, index, &Params::pdfBoxIndex);
}

void winController::puMode_Change(int index)
{
    setCodeFromRow(*puMode, index, &Params::comparisonMode);
}

void winController::puUnits_Change(int index)
{
    if (index >= 0)
        modGlobals::thePDFManager()->setUOM(index);
}

void winController::puApplyIgnore_Change(int index)
{
    if (index > 0) {
        const qint32 pdfNumber = index < 4 ? 1 : 2;
        const qint32 box = puApplyIgnore->RowTag(index).IntegerValue();
        modGlobals::thePDFManager()->applyBoxToIgnoreMargins(pdfNumber, box);
    }
    // A command popup: it always shows its title again. Selecting from code reports no
    // choice, so this does not come back here.
    puApplyIgnore->setListIndex(0);
}

void winController::ImageWell1_MouseUp(int x, int y)
{
    // All four edges count as inside.
    if (x < 0 || y < 0 || x > ImageWell1->width() || y > ImageWell1->height())
        return;
    const auto engine = modGlobals::thePDFManager();
    Params p = engine->getRasterParams();
    const fw::Color initial = p.diffColor;
    const auto chosen =
        fw::seams().chooseColor(QColor(initial.red(), initial.green(), initial.blue()),
                                QStringLiteral("Choose the difference color"));
    if (!chosen)
        return;
    p.diffColor = fw::Color::rgb(std::uint8_t(chosen->red()), std::uint8_t(chosen->green()),
                                 std::uint8_t(chosen->blue()));
    engine->setRasterParams(p);
    fillImageWell(p.diffColor);
}

void winController::fillImageWell(fw::Color colour)
{
    const int width = qMax(1, ImageWell1->width() - 12);
    const int height = qMax(1, ImageWell1->height() - 12);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(colour.red(), colour.green(), colour.blue()));
    ImageWell1->setImage(fw::Picture::fromQImage(image));
}

void winController::contSensitivtySlider1_valueChanged(double sensitivity)
{
    changeParams([sensitivity](Params& p) { p.toleranceVal = sensitivity; });
}

void winController::ignoreField_ValueChanged(gaUnitsContainer* field, float Params::*margin)
{
    const auto engine = modGlobals::thePDFManager();
    Params p = engine->getRasterParams();
    const double value = field->getValueInPoints();
    if (mUIUpdateInProgress)
        return;
    // The engine keeps a Single: a value it cannot hold exactly (0.1 pt) counts as a change
    // each time, as the design compares the field's Double with the Single widened.
    if (value == double(p.*margin))
        return;
    p.*margin = float(value);
    engine->setRasterParams(p);
}

void winController::bevelPDF2Offsets_Action()
{
    winSetPDF2Offsets::instance()->setOffestsOK(this);
}

void winController::buildPDF2OffsetsButtonHelpTag()
{
    const auto engine = modGlobals::thePDFManager();
    const Params p = engine->getRasterParams();
    const qint32 unit = engine->getUOM();
    const QString x = gaUnitsContainer::getTextFromPoints(p.pdf2OffsetX, unit, 1);
    const QString y = gaUnitsContainer::getTextFromPoints(p.pdf2OffsetY, unit, 1);
    // The design joins the three lines with a carriage return; a Qt tool tip breaks lines only
    // at a line feed and would show a carriage return's lines as one, so a line feed joins them.
    bevelPDF2Offsets->setToolTip(QStringLiteral("PDF 2 Offsets:\nX: ") + x + QStringLiteral("\nY: ")
                                 + y);
}

void winController::paramsChanged()
{
    const Params p = modGlobals::thePDFManager()->getRasterParams();
    mUIUpdateInProgress = true;
    gaUnitsIgnoreLeft->setValueInPoints(double(p.ignoreLeft), false);
    gaUnitsIgnoreRight->setValueInPoints(double(p.ignoreRight), false);
    gaUnitsIgnoreTop->setValueInPoints(double(p.ignoreTop), false);
    gaUnitsIgnoreBottom->setValueInPoints(double(p.ignoreBottom), false);
    buildPDF2OffsetsButtonHelpTag();
    mUIUpdateInProgress = false;
}

void winController::uomChanged(qint32 unit)
{
    for (auto* field :
         {gaUnitsIgnoreLeft, gaUnitsIgnoreRight, gaUnitsIgnoreTop, gaUnitsIgnoreBottom})
        field->setUnits(unit);
    buildPDF2OffsetsButtonHelpTag();
}
