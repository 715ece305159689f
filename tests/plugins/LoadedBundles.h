#pragma once
// The program's bundles as built (Quorvex/Plugins), loaded once per test program through the
// real loader, and small helpers to make pictures and objects for them.

#include "framework/graphics/Picture.h"
#include "framework/plugins/PluginLoader.h"
#include "framework/plugins/PluginRef.h"
#include "framework/plugins/PluginRegistry.h"

#include <QString>
#include <cstdint>
#include <memory>

struct FilterBaseRecord;

namespace fw {
class PluginObject;
}

namespace pluginstest {

inline const QString kPluginsFolder = QStringLiteral(QV_PLUGINS_DIR);

// The registry every bundle of the Plugins folder registered into (loaded on first use).
fw::PluginRegistry& registry();

// A new object of the class, held by reference count like any object a bundle returns.
fw::PluginRef newObject(const QString& className);

// The object a handle holds, to call its members and read its properties.
fw::PluginObject& objectOf(const fw::PluginRef& ref);

// The instance data of one class part of an object held in a handle.
void* dataOf(const fw::PluginRef& object, const QString& className);

// The MPImageFilter part every image filter object carries (its runner, cancel flag, error).
FilterBaseRecord* filterBaseOf(const fw::PluginRef& object);

// A new picture (24 or 32 bits) filled with one colour, in a handle.
fw::PluginRef newPicture(int width, int height, int depth, std::uint8_t red = 0,
                         std::uint8_t green = 0, std::uint8_t blue = 0);

std::shared_ptr<fw::Picture> pictureOf(const fw::PluginRef& handle);

// Sets red, green and blue of one pixel (at the depth's byte positions).
void setRgb(fw::Picture& picture, int x, int y, std::uint8_t red, std::uint8_t green,
            std::uint8_t blue);

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};
Rgb rgbAt(const fw::Picture& picture, int x, int y);

} // namespace pluginstest
