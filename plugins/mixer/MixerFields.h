#pragma once
// The mixer's own part of the record an operation hands to the base class's task runner:
// everything a part function needs to find the pixels and channel bytes of its rows. One
// layout serves every operation; a field an operation does not use stays null or zero.
//
// Pixels are 32-bit (alpha, red, green, blue); row r of a picture starts at its base plus
// r × its row bytes, which may exceed width × 4. Channel arrays hold width × height bytes,
// element index = row × width + column.

#include <cstdint>

struct MixerFields {
    // ExtractChannels: the source picture.
    const std::uint8_t* sourceBase = nullptr;
    std::int32_t sourceRowBytes = 0;

    // CombineChannels: the new picture.
    std::uint8_t* outputBase = nullptr;
    std::int32_t outputRowBytes = 0;

    // ExtractChannels: the 32-bit copy of the source's mask (null when there is none);
    // CombineChannels with an alpha channel: the new alpha picture.
    std::uint8_t* alphaBase = nullptr;
    // The row bytes of the alpha picture, or of the new channel pictures of ExtractChannels.
    std::int32_t secondRowBytes = 0;

    // The channel arrays read or written (null for a channel the operation leaves alone).
    std::uint8_t* redArray = nullptr;
    std::uint8_t* greenArray = nullptr;
    std::uint8_t* blueArray = nullptr;
    std::uint8_t* alphaArray = nullptr;

    // ExtractChannels: the new grey channel pictures; CombineChannels from pictures: the
    // three sources (the red one with sourceRowBytes).
    std::uint8_t* redPictureBase = nullptr;
    std::uint8_t* greenPictureBase = nullptr;
    std::uint8_t* bluePictureBase = nullptr;
    std::int32_t greenSourceRowBytes = 0;
    std::int32_t blueSourceRowBytes = 0;
};
