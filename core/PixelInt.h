#pragma once
// The one rule by which the program turns a real number of pixels into a whole one: the
// fraction is dropped (truncation toward zero). Values beyond the range of int (absurd
// resolutions or boxes) are clamped, and NaN gives 0, so the result is always defined and a
// size check afterwards catches them. The engine sizes its pages by it, and the picture view
// and the viewer size and place the zoomed picture by it, so all of them agree to the pixel;
// it lives in the core, below all three.

#include <cmath>
#include <limits>

inline int pixelInt(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    if (value >= kMax)
        return std::numeric_limits<int>::max();
    if (value <= kMin)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
