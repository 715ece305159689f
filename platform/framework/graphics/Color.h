#pragma once
// A colour as the program passes it around: one 32-bit integer with red in bits 16 to 23,
// green in bits 8 to 15 and blue in bits 0 to 7. Bits 24 to 31 are carried along but no
// drawing reads them, so a colour that arrives with them set still draws as its RGB.

#include <cstdint>

namespace fw {

class Color {
public:
    constexpr Color() = default;
    constexpr explicit Color(std::uint32_t value) : m_value(value) {}

    static constexpr Color rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        return Color((std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue);
    }

    constexpr std::uint32_t value() const { return m_value; }
    constexpr std::uint8_t red() const { return static_cast<std::uint8_t>(m_value >> 16); }
    constexpr std::uint8_t green() const { return static_cast<std::uint8_t>(m_value >> 8); }
    constexpr std::uint8_t blue() const { return static_cast<std::uint8_t>(m_value); }

    // Equal when they draw the same: the unused top byte does not count.
    friend constexpr bool operator==(Color a, Color b)
    {
        return (a.m_value & 0xFFFFFFu) == (b.m_value & 0xFFFFFFu);
    }

private:
    std::uint32_t m_value = 0; // black
};

} // namespace fw
