#pragma once
// Every comparison setting, handed between the windows and the engine as one value: a window
// fetches the whole value, changes one field and hands it back.

#include "framework/graphics/Color.h"

#include <QByteArray>
#include <QtGlobal>

namespace modGlobals {

struct pdfRasterizationParams {
    // Length of the byte form.
    static constexpr int kByteLength = 60;

    fw::Color diffColor;     // marks differing pixels; bits 24-31 zero
    qint32 pdfBoxIndex = 0;  // 0 TrimBox, 1 CropBox, 2 BleedBox, 3 MediaBox, 4 ArtBox
    double toleranceVal = 0; // the sensitivity slider's value
    float ignoreBottom = 0;  // bands ignored along the page edges, in points
    float ignoreTop = 0;
    float ignoreLeft = 0;
    float ignoreRight = 0;
    double rasterFactor = 0;   // dots per inch / 72
    qint32 comparisonMode = 0; // 0 grey values only, 1 full colour
    double pdf2OffsetX = 0;    // shift of PDF 2 against PDF 1, in points
    double pdf2OffsetY = 0;

    // The 60-byte form: the fields in declaration order, back to back, each in the
    // requested byte order. The value itself is not changed.
    QByteArray StringValue(bool littleEndian) const;
    // Fills every field from exactly 60 bytes in the given order. Any other length leaves
    // the value as it was and returns false.
    bool setStringValue(bool littleEndian, const QByteArray& bytes);
    // Reverses the bytes of every field within its own width; twice gives the value back.
    void EndianSwap();

    bool operator==(const pdfRasterizationParams&) const = default;
};

} // namespace modGlobals
