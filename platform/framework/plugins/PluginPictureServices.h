#pragma once
// The picture services bundles resolve by name: new pictures, pixel locks and masks (names
// and contracts in PluginAPI.h). C routines: none lets an exception into a bundle's frames.

#include "framework/plugins/PluginAPI.h"

namespace fw {

class PluginPictureServices {
public:
    static QvObject* newPicture(int32_t width, int32_t height, int32_t depth) noexcept;
    static QvObject* newUninitialisedPicture(int32_t width, int32_t height, int32_t depth) noexcept;
    static int lockPixels(QvObject* picture, QvPixelLock* lock) noexcept;
    static void unlockPixels(QvObject* picture) noexcept;
    static QvObject* mask(QvObject* picture, int32_t create) noexcept;
    static void setMask(QvObject* picture, QvObject* mask) noexcept;
};

} // namespace fw
