/*
 * Turns the view state into its 24 bytes and back through one shared list of fields and offsets,
 * so writing and reading cannot disagree about the layout.
 */
#include "core/pdfViewParams.h"

#include "core/StructByteForm.h"

namespace modGlobals {
namespace {

// Params is deduced as const for StringValue and as mutable for the other two callers. The double
// fills bytes 0 to 7 and four 4-byte integers follow, ending at 24.
template <class Params, class Visit>
void forEachViewField(Params& p, Visit&& visit)
{
    visit(0, p.scale);
    visit(8, p.hScroll);
    visit(12, p.vScroll);
    visit(16, p.hScrollMax);
    visit(20, p.vScrollMax);
}

} // namespace

QByteArray pdfViewParams::StringValue(bool littleEndian) const
{
    QByteArray bytes(kByteLength, '\0');
    forEachViewField(*this, [&](int offset, const auto& field) {
        StructByteForm::put(bytes, offset, field, littleEndian);
    });
    return bytes;
}

bool pdfViewParams::setStringValue(bool littleEndian, const QByteArray& bytes)
{
    if (bytes.size() != kByteLength)
        return false;
    forEachViewField(*this, [&](int offset, auto& field) {
        StructByteForm::get(bytes, offset, field, littleEndian);
    });
    return true;
}

void pdfViewParams::EndianSwap()
{
    forEachViewField(*this, [](int, auto& field) { StructByteForm::swap(field); });
}

} // namespace modGlobals
