/*
 * Gives the plugin tests one registry, filled on first use, and helpers that work through it.
 * Objects and pictures are created inside reference-counted handles; other helpers go from a
 * handle to the object, its class data or its picture, and from a picture to a single pixel. A
 * test has to keep the handle alive while it uses a reference or data pointer taken from it.
 */
#include "LoadedBundles.h"

#include "framework/plugins/PluginHandle.h"
#include "framework/plugins/PluginObject.h"
#include "imagefx/ImageFilterAPI.h"

namespace pluginstest {

fw::PluginRegistry& registry()
{
    static fw::PluginRegistry table;
    // A static's initialiser runs once, so later calls skip the loading. It comes after table
    // because the loader fills that object.
    static const bool loaded = [] {
        fw::PluginLoader loader(table);
        loader.loadFolder(kPluginsFolder);
        return true;
    }();
    (void)loaded;
    return table;
}

fw::PluginRef newObject(const QString& className)
{
    return fw::PluginHandle::wrapObject(registry().createInstance(className));
}

fw::PluginObject& objectOf(const fw::PluginRef& ref)
{
    // Dereferenced unchecked: the handle must hold an object.
    return *fw::PluginHandle::object(ref.get());
}

void* dataOf(const fw::PluginRef& object, const QString& className)
{
    return objectOf(object).data(className);
}

FilterBaseRecord* filterBaseOf(const fw::PluginRef& object)
{
    return static_cast<FilterBaseRecord*>(dataOf(object, QStringLiteral("MPImageFilter")));
}

fw::PluginRef newPicture(int width, int height, int depth, std::uint8_t red, std::uint8_t green,
                         std::uint8_t blue)
{
    auto picture = fw::Picture::create(width, height, depth);
    // If no picture could be created, filling is skipped and the null pointer is wrapped.
    if (picture) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                setRgb(*picture, x, y, red, green, blue);
        }
    }
    return fw::PluginHandle::wrapPicture(std::move(picture));
}

std::shared_ptr<fw::Picture> pictureOf(const fw::PluginRef& handle)
{
    return fw::PluginHandle::picture(handle.get());
}

void setRgb(fw::Picture& picture, int x, int y, std::uint8_t red, std::uint8_t green,
            std::uint8_t blue)
{
    const int bpp = picture.bytesPerPixel();
    // Four-byte pixels start with alpha, so red is at offset 1; three-byte pixels start with red.
    // Coordinates are not checked.
    std::uint8_t* pixel = picture.bits() + y * picture.rowBytes() + x * bpp + (bpp == 4 ? 1 : 0);
    pixel[0] = red;
    pixel[1] = green;
    pixel[2] = blue;
}

Rgb rgbAt(const fw::Picture& picture, int x, int y)
{
    const int bpp = picture.bytesPerPixel();
    const std::uint8_t* pixel =
        picture.bits() + y * picture.rowBytes() + x * bpp + (bpp == 4 ? 1 : 0);
    return {pixel[0], pixel[1], pixel[2]};
}

} // namespace pluginstest
