/*
 * Converts the rasterization parameters to and from their fixed byte form. StringValue,
 * setStringValue and EndianSwap each hand a different action to the same field walk, whose deduced
 * Params type admits const and mutable objects alike.
 */
#include "core/pdfRasterizationParams.h"

#include "core/StructByteForm.h"

namespace modGlobals {
namespace {

// One walk over the fields serves both directions, so the layout is written down once.
template <class Params, class Visit>
void forEachRasterizationField(Params& p, Visit&& visit)
{
    // The colour travels as its 32-bit word.
    visit(0, p.diffColor);
    visit(4, p.pdfBoxIndex);
    // Eight bytes wide, hence the next field at 8 + 8 = 16.
    visit(8, p.toleranceVal);
    visit(16, p.ignoreBottom);
    visit(20, p.ignoreTop);
    visit(24, p.ignoreLeft);
    visit(28, p.ignoreRight);
    visit(32, p.rasterFactor);
    visit(40, p.comparisonMode);
    visit(44, p.pdf2OffsetX);
    visit(52, p.pdf2OffsetY);
}

// A wider colour would run into pdfBoxIndex at offset 4.
static_assert(sizeof(fw::Color) == 4);

} // namespace

QByteArray pdfRasterizationParams::StringValue(bool littleEndian) const
{
    QByteArray bytes(kByteLength, '\0');
    forEachRasterizationField(*this, [&](int offset, const auto& field) {
        StructByteForm::put(bytes, offset, field, littleEndian);
    });
    return bytes;
}

bool pdfRasterizationParams::setStringValue(bool littleEndian, const QByteArray& bytes)
{
    // Checked before any field is written, so a wrong length leaves the object unchanged.
    if (bytes.size() != kByteLength)
        return false;
    forEachRasterizationField(*this, [&](int offset, auto& field) {
        StructByteForm::get(bytes, offset, field, littleEndian);
    });
    return true;
}

// Offsets play no part here; a second call restores the values.
void pdfRasterizationParams::EndianSwap()
{
    forEachRasterizationField(*this, [](int, auto& field) { StructByteForm::swap(field); });
}

} // namespace modGlobals
