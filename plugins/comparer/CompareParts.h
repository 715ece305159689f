#pragma once
// The part functions of ImageComparer: each compares one range of rows (MPParamBlock) of
// the pictures described by a CompareContext. The context is filled by ImageComparer.

#include "imagefx/ImageFilterAPI.h"

#include <cstddef>
#include <mutex>

struct CompareContext {
    FilterContext header;
    const uint8_t* firstBase;  // p1
    const uint8_t* secondBase; // p2
    uint8_t* resultBase;       // main operation: the difference picture (32 bits)
    const uint8_t* maskBase;   // a usable mask, else nullptr
    std::ptrdiff_t firstRowBytes;
    std::ptrdiff_t secondRowBytes;
    std::ptrdiff_t resultRowBytes;
    std::ptrdiff_t maskRowBytes;
    int32_t bytesPerPixel;     // of p1 and p2: 3 or 4
    int32_t maskBytesPerPixel; // 3 or 4
    uint32_t colourWord;       // a changed pixel as a 32-bit result word
    int32_t tolerance;         // 0 takes the exact path
    int32_t count;             // changed pixels (main) or the stop flag (Boolean)
    std::mutex* region;        // guards `count` in the main operation
    // Main operation, overlaid: each result row gets p1, then p2 blended over it with
    // pageWeight, then (with a mask) the inverted mask with maskWeight, both in 1/65536ths.
    bool overlay;
    uint32_t pageWeight;
    uint32_t maskWeight;
    // Set when one of the compared pictures (32 bits) is first filled, row by row, with the
    // grey of a colour page (GreyRows::greyRow, opaque): greyTarget is p1's or p2's pixels.
    // nullptr: both pictures are compared as they are.
    uint8_t* greyTarget;
    std::ptrdiff_t greyTargetRowBytes;
    const uint8_t* greySourceBase;
    std::ptrdiff_t greySourceRowBytes;
    int32_t greySourceBytesPerPixel; // 3 or 4
    int32_t greyCopiedWidth;         // of the source, at most the width compared
    int32_t greyCopiedHeight;
};

namespace CompareParts {

// Which compiled copy of the pixel loops to use: the best the processor runs, or the
// baseline one every x86-64 processor runs (tests compare the two).
enum class KernelSet { Best, Baseline };

// The main operation's part function for the context's depth, mask and tolerance.
FilterPartFn comparePart(const CompareContext& context, KernelSet set = KernelSet::Best);

// The Boolean operation's part function: sets `count` to 1 at the first difference.
FilterPartFn comparePartSimple(const CompareContext& context, KernelSet set = KernelSet::Best);

// Fills row `row` of the grey target from the grey source, when the context has one.
void greyRow(const CompareContext& context, int32_t row);

// Lays the pages, and the inverted mask when there is one, over one finished result row, as
// BlendEffect in normal mode would one picture after the other. `scratch` holds a mask row.
void overlayRow(const CompareContext& context, int32_t row, uint8_t* scratch);

// The result word of an unchanged (or masked-out) pixel: white. Byte 0 carries the alpha a
// new picture starts with (255), so the picture reads as if only colour bytes were written:
// the result is made without whitening it first (a page-sized picture costs as much to
// whiten as to compare), so byte 0 is written here with the value a new picture would hold.
constexpr uint32_t kWhiteWord = 0xFFFFFFFFu;

// A changed pixel's result word for a Color value (red bits 16-23, green 8-15, blue 0-7):
// bytes alpha 255, red, green, blue in memory order.
uint32_t colourWordOf(uint32_t diffColor);

} // namespace CompareParts
