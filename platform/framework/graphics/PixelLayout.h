#pragma once
// The byte order of one pixel, kept in this one place because plug-ins read and write picture
// memory directly and expect exactly this order:
//   32 bits: byte 0 alpha, byte 1 red, byte 2 green, byte 3 blue;
//   24 bits: byte 0 red, byte 1 green, byte 2 blue.
// Pictures are opaque: transparency comes from a picture's mask, never from the alpha byte.
// So no drawing reads the alpha byte; writing a colour sets it to 255 (copying a 32-bit
// picture's rows copies it as it is).

#include "framework/graphics/Color.h"

#include <cstdint>

namespace fw {

class PixelLayout {
public:
    static constexpr bool isSupportedDepth(int depth) { return depth == 32 || depth == 24; }
    static constexpr int bytesPerPixel(int depth) { return depth / 8; }
    static constexpr int redOffset(int depth) { return depth == 32 ? 1 : 0; }

    static Color load(const std::uint8_t* pixel, int depth)
    {
        const std::uint8_t* rgb = pixel + redOffset(depth);
        return Color::rgb(rgb[0], rgb[1], rgb[2]);
    }

    static void store(std::uint8_t* pixel, int depth, Color color)
    {
        if (depth == 32)
            *pixel++ = 255;
        pixel[0] = color.red();
        pixel[1] = color.green();
        pixel[2] = color.blue();
    }

    // Lays `color` over the pixel with the given opacity (255 covers it, 0 leaves it alone).
    static void blend(std::uint8_t* pixel, int depth, Color color, std::uint8_t opacity)
    {
        if (opacity == 255) {
            store(pixel, depth, color);
            return;
        }
        if (opacity == 0)
            return;
        const Color under = load(pixel, depth);
        store(pixel, depth,
              Color::rgb(mix(color.red(), under.red(), opacity),
                         mix(color.green(), under.green(), opacity),
                         mix(color.blue(), under.blue(), opacity)));
    }

private:
    static std::uint8_t mix(int over, int under, int opacity)
    {
        return static_cast<std::uint8_t>((over * opacity + under * (255 - opacity) + 127) / 255);
    }
};

} // namespace fw
