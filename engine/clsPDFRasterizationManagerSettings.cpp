// The comparison settings: their defaults, reading and saving the lasting ones, replacing
// them, and the unit of measure.

#include "engine/clsPDFRasterizationManager.h"

#include "core/PrefKeys.h"
#include "core/modGlobals.h"

namespace {

// What the controller's controls can produce; a settings file edited by hand may hold
// anything, and a huge resolution factor would ask for a picture no memory can hold.
constexpr qint32 kLastBoxIndex = 4;               // ArtBox
constexpr double kMinRasterFactor = 0.5;          // 36 dpi
constexpr double kMaxRasterFactor = 300.0 / 72.0; // 300 dpi
// Room for a factor written as a decimal that does not read back bit for bit.
constexpr double kFactorSlack = 1e-9;

bool isColorComponent(int value)
{
    return value >= 0 && value <= 255;
}

} // namespace

modGlobals::pdfRasterizationParams clsPDFRasterizationManager::defaultParams()
{
    modGlobals::pdfRasterizationParams params;
    params.diffColor = fw::Color::rgb(255, 0, 0);
    params.pdfBoxIndex = 0;
    params.toleranceVal = 0.15;
    params.rasterFactor = 1;
    params.comparisonMode = 0;
    return params;
}

void clsPDFRasterizationManager::readPrefs()
{
    // Without a store every setting keeps its default, which the engine can render with.
    mRasterParams = defaultParams();
    const auto& prefs = modGlobals::gThePrefs;
    if (!prefs)
        return;

    // Only the red key decides whether a colour was stored; a missing green or blue reads 0.
    if (prefs->hasPref(PrefKeys::diffColorR)) {
        const int red = prefs->getPref(PrefKeys::diffColorR).IntegerValue();
        const int green = prefs->getPref(PrefKeys::diffColorG).IntegerValue();
        const int blue = prefs->getPref(PrefKeys::diffColorB).IntegerValue();
        // The colour is one setting: a component out of range makes the whole colour the
        // default rather than some mix the user never chose.
        if (isColorComponent(red) && isColorComponent(green) && isColorComponent(blue))
            mRasterParams.diffColor = fw::Color::rgb(
                static_cast<quint8>(red), static_cast<quint8>(green), static_cast<quint8>(blue));
    }
    if (prefs->hasPref(PrefKeys::pdfBoxIndex)) {
        const int box = prefs->getPref(PrefKeys::pdfBoxIndex).IntegerValue();
        if (box >= 0 && box <= kLastBoxIndex)
            mRasterParams.pdfBoxIndex = box;
    }
    if (prefs->hasPref(PrefKeys::rasterFactor)) {
        // A stored 0 (or anything else outside the resolution popup's range) means 1.
        const double factor = prefs->getPref(PrefKeys::rasterFactor).DoubleValue();
        if (factor >= kMinRasterFactor - kFactorSlack && factor <= kMaxRasterFactor + kFactorSlack)
            mRasterParams.rasterFactor = factor;
    }
    if (prefs->hasPref(PrefKeys::toleranceVal)) {
        // 0 is a real setting (no colour difference accepted) and must survive a restart.
        const double tolerance = prefs->getPref(PrefKeys::toleranceVal).DoubleValue();
        if (tolerance >= 0 && tolerance <= 1)
            mRasterParams.toleranceVal = tolerance;
    }
    if (prefs->hasPref(PrefKeys::comparisonMode)) {
        const int mode = prefs->getPref(PrefKeys::comparisonMode).IntegerValue();
        if (mode == 0 || mode == 1)
            mRasterParams.comparisonMode = mode;
    }
}

void clsPDFRasterizationManager::savePrefs()
{
    const auto& prefs = modGlobals::gThePrefs;
    if (!prefs)
        return;
    const quint32 color = mRasterParams.diffColor.value();
    prefs->putPref(PrefKeys::diffColorR, static_cast<int>((color >> 16) & 255));
    prefs->putPref(PrefKeys::diffColorG, static_cast<int>((color >> 8) & 255));
    prefs->putPref(PrefKeys::diffColorB, static_cast<int>(color & 255));
    prefs->putPref(PrefKeys::pdfBoxIndex, static_cast<int>(mRasterParams.pdfBoxIndex));
    prefs->putPref(PrefKeys::rasterFactor, mRasterParams.rasterFactor);
    prefs->putPref(PrefKeys::toleranceVal, mRasterParams.toleranceVal);
    prefs->putPref(PrefKeys::comparisonMode, static_cast<int>(mRasterParams.comparisonMode));
}

modGlobals::pdfRasterizationParams clsPDFRasterizationManager::getRasterParams() const
{
    return mRasterParams;
}

void clsPDFRasterizationManager::setRasterParams(const modGlobals::pdfRasterizationParams& params)
{
    // Only what changes the rendered pages needs both pages drawn again; everything else
    // (colour, tolerance, mode, offsets) works on the pictures already there. Compared
    // exactly, in the fields' own types.
    const auto& old = mRasterParams;
    const bool diffOnly =
        params.ignoreBottom == old.ignoreBottom && params.ignoreLeft == old.ignoreLeft
        && params.ignoreRight == old.ignoreRight && params.ignoreTop == old.ignoreTop
        && params.pdfBoxIndex == old.pdfBoxIndex && params.rasterFactor == old.rasterFactor;
    mRasterParams = params;
    notifyListenersParamsChanged();
    doRasterize(diffOnly);
}

qint32 clsPDFRasterizationManager::getUOM() const
{
    return mUOM;
}

void clsPDFRasterizationManager::setUOM(qint32 uom)
{
    mUOM = uom;
    notifyListenersNewUOM();
}
