#pragma once
// Where the rows of a locked picture lie, for the part functions of the effects.

#include "EBitmap.h"
#include "imagefx/ImageFilterAPI.h"
#include "imagefx/RowProgress.h"

#include <cstddef>

struct PixelRows {
    uint8_t* base = nullptr;
    std::ptrdiff_t rowBytes = 0;
    int32_t bytesPerPixel = 0;

    static PixelRows of(const EBitmap& bitmap)
    {
        return {bitmap.baseAddress, bitmap.rowBytes, bitmap.depth / 8};
    }

    uint8_t* row(int32_t y) const { return base + y * rowBytes; }

    // The red byte's place in a pixel: after the alpha byte at 32 bits, first at 24.
    int32_t redOffset() const { return bytesPerPixel == 4 ? 1 : 0; }
};
