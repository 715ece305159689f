/*
 * Copies channel bytes between 32-bit pictures and packed byte arrays or grey pictures, one row
 * per call. Each function first turns the base addresses in the fields into pointers to its row,
 * then walks the pixels from left to right. The extracting functions skip a null destination,
 * while the combining ones read their three or four sources untested, so the caller must set them
 * all. Nothing here checks sizes: the buffers must hold the given row at the given width.
 */
#include "mixer/MixerRows.h"

#include <cstddef>

namespace MixerRows {
namespace {

constexpr std::ptrdiff_t kBytesPerPixel = 4;
constexpr std::ptrdiff_t kRed = 1;
constexpr std::ptrdiff_t kGreen = 2;
constexpr std::ptrdiff_t kBlue = 3;

// Row starts are computed in ptrdiff_t: row × row bytes of a large picture passes 2^31.
template <class Byte>
Byte* rowStart(Byte* base, std::int32_t rowBytes, std::int32_t row)
{
    return base + static_cast<std::ptrdiff_t>(row) * rowBytes;
}

// Array rows are packed, so the width serves as the row bytes: at width 10, row 3 starts at
// element 30. Null is passed through because adding an offset to it would give a non-null pointer
// and defeat the callers' tests.
std::uint8_t* arrayRow(std::uint8_t* array, std::int32_t width, std::int32_t row)
{
    return array == nullptr ? nullptr : rowStart(array, width, row);
}

void setGrey(std::uint8_t* pixel, std::uint8_t value)
{
    pixel[kRed] = value;
    pixel[kGreen] = value;
    pixel[kBlue] = value;
}

} // namespace

void extractChannels(const MixerFields& fields, std::int32_t width, std::int32_t row)
{
    const std::uint8_t* source = rowStart(fields.sourceBase, fields.sourceRowBytes, row);
    const std::uint8_t* alphaSource = fields.alphaBase == nullptr
                                          ? nullptr
                                          : rowStart(fields.alphaBase, fields.secondRowBytes, row);
    std::uint8_t* red = arrayRow(fields.redArray, width, row);
    std::uint8_t* green = arrayRow(fields.greenArray, width, row);
    std::uint8_t* blue = arrayRow(fields.blueArray, width, row);
    // Without a mask copy the alpha array is left untouched even if it is set; this also means a
    // non-null alpha guarantees a non-null alphaSource in the loop.
    std::uint8_t* alpha =
        alphaSource == nullptr ? nullptr : arrayRow(fields.alphaArray, width, row);

    for (std::int32_t x = 0; x < width; ++x, source += kBytesPerPixel) {
        if (red != nullptr)
            red[x] = source[kRed];
        if (green != nullptr)
            green[x] = source[kGreen];
        if (blue != nullptr)
            blue[x] = source[kBlue];
        if (alpha != nullptr) {
            alpha[x] = alphaSource[kRed];
            // The mask pointer advances here rather than in the loop header, since it may be null;
            // source steps for every pixel whatever is being extracted.
            alphaSource += kBytesPerPixel;
        }
    }
}

void extractChannelPictures(const MixerFields& fields, std::int32_t width, std::int32_t row)
{
    const std::uint8_t* source = rowStart(fields.sourceBase, fields.sourceRowBytes, row);
    // All the pictures that are set share one row bytes value, so they must have been made with
    // the same layout.
    const auto pictureRow = [&](std::uint8_t* base) {
        return base == nullptr ? nullptr : rowStart(base, fields.secondRowBytes, row);
    };
    std::uint8_t* red = pictureRow(fields.redPictureBase);
    std::uint8_t* green = pictureRow(fields.greenPictureBase);
    std::uint8_t* blue = pictureRow(fields.bluePictureBase);

    // The offset counts bytes and serves source and destinations alike: width 3 gives 0, 4 and 8.
    // The product is computed in ptrdiff_t, because kBytesPerPixel has that type.
    for (std::ptrdiff_t offset = 0; offset < width * kBytesPerPixel; offset += kBytesPerPixel) {
        if (red != nullptr)
            setGrey(red + offset, source[offset + kRed]);
        if (green != nullptr)
            setGrey(green + offset, source[offset + kGreen]);
        if (blue != nullptr)
            setGrey(blue + offset, source[offset + kBlue]);
    }
}

void combineChannels(const MixerFields& fields, std::int32_t width, std::int32_t row)
{
    std::uint8_t* output = rowStart(fields.outputBase, fields.outputRowBytes, row);
    const std::uint8_t* red = arrayRow(fields.redArray, width, row);
    const std::uint8_t* green = arrayRow(fields.greenArray, width, row);
    const std::uint8_t* blue = arrayRow(fields.blueArray, width, row);

    for (std::int32_t x = 0; x < width; ++x, output += kBytesPerPixel) {
        // Byte 0 is skipped, so the new picture keeps whatever alpha it was created with.
        output[kRed] = red[x];
        output[kGreen] = green[x];
        output[kBlue] = blue[x];
    }
}

void combineChannelPictures(const MixerFields& fields, std::int32_t width, std::int32_t row)
{
    std::uint8_t* output = rowStart(fields.outputBase, fields.outputRowBytes, row);
    const std::uint8_t* red = rowStart(fields.redPictureBase, fields.sourceRowBytes, row);
    const std::uint8_t* green = rowStart(fields.greenPictureBase, fields.greenSourceRowBytes, row);
    const std::uint8_t* blue = rowStart(fields.bluePictureBase, fields.blueSourceRowBytes, row);

    // Each source is a channel picture: its value is its red byte (a grey picture holds the
    // same value in all three).
    for (std::ptrdiff_t offset = 0; offset < width * kBytesPerPixel; offset += kBytesPerPixel) {
        output[offset + kRed] = red[offset + kRed];
        // For the second pixel, at offset 4, output byte 6 comes from byte 5 of the green picture.
        output[offset + kGreen] = green[offset + kRed];
        output[offset + kBlue] = blue[offset + kRed];
    }
}

void combineChannelsWithAlpha(const MixerFields& fields, std::int32_t width, std::int32_t row)
{
    // The colour picture is filled first, exactly as without alpha; the fourth array goes to a
    // separate picture with its own row bytes.
    combineChannels(fields, width, row);
    std::uint8_t* alphaPicture = rowStart(fields.alphaBase, fields.secondRowBytes, row);
    const std::uint8_t* alpha = arrayRow(fields.alphaArray, width, row);
    for (std::int32_t x = 0; x < width; ++x, alphaPicture += kBytesPerPixel)
        setGrey(alphaPicture, alpha[x]);
}

} // namespace MixerRows
