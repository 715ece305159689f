/*
 * Loads the image-effects and mixer bundles on first use and lets the tests call their classes
 * through the framework. Both live in one shared instance, reached through loader() and
 * registry(), so the first use of either triggers the loading. Channel and Mixer each hold one
 * counted handle, look up the plugin object behind it and call it through a member bound by
 * declaration text. Object references returned by such calls are adopted, while a mixer's result
 * properties are only borrowed. The pattern and byte helpers make pictures with known pixels and
 * flatten them for comparison.
 */
#include "MixerBundle.h"

#include "framework/plugins/PluginHandle.h"

#include <QString>
#include <stdexcept>

namespace mixertest {
namespace {

struct Loaded {
    // The registry is declared before the loader because the loader is built from it, and members
    // are constructed in declaration order.
    fw::PluginRegistry registry;
    fw::PluginLoader loader{registry};
    Loaded()
    {
        // The version has to be set before any bundle is loaded: below 5.5 the mixer bundle loads
        // but registers no classes.
        loader.setFrameworkVersion(kFrameworkVersion);
        // The base class's bundle first, as the program's folder order has it.
        loader.loadBundle(QStringLiteral(QV_IMAGEFX_BUNDLE));
        // ImageChannelMixer names MPImageFilter as its superclass, so this bundle depends on the
        // one loaded before it.
        loader.loadBundle(QStringLiteral(QV_MIXER_BUNDLE));
    }
};

Loaded& loaded()
{
    // Never destroyed: the bundles keep the class reference they were handed for the life
    // of the process.
    static auto* instance = new Loaded;
    return *instance;
}

fw::PluginRef newObject(const char* className)
{
    return fw::PluginHandle::wrapObject(registry().createInstance(QString::fromUtf8(className)));
}

} // namespace

const fw::PluginLoader& loader()
{
    return loaded().loader;
}

fw::PluginRegistry& registry()
{
    return loaded().registry;
}

fw::PluginMember member(const char* declaration)
{
    // The text is bound anew on each call and has to match the declaration, parameter names and
    // types included.
    return registry().bindMember(QString::fromUtf8(declaration));
}

std::shared_ptr<fw::Picture> pictureOf(const fw::PluginRef& handle)
{
    return fw::PluginHandle::picture(handle.get());
}

fw::PluginRef handleOf(std::shared_ptr<fw::Picture> picture)
{
    return fw::PluginHandle::wrapPicture(std::move(picture));
}

// With seed 0, pixel (2, 1) gets red 6 + 5 = 11, green 14 + 11 + 60 = 85 and blue 26 + 2 + 130 =
// 158. Sums above 255 wrap: seed 200 makes the first blue 330 - 256 = 74.
std::shared_ptr<fw::Picture> patternPicture(int width, int height, int seed)
{
    auto picture = fw::Picture::create(width, height, 32);
    for (int y = 0; y < height; ++y) {
        // Each row starts at a multiple of rowBytes, which may be more than width * 4.
        std::uint8_t* pixel = picture->bits() + y * picture->rowBytes();
        for (int x = 0; x < width; ++x, pixel += 4) {
            pixel[0] = 7;
            pixel[1] = static_cast<std::uint8_t>(seed + 3 * x + 5 * y);
            pixel[2] = static_cast<std::uint8_t>(seed + 7 * x + 11 * y + 60);
            pixel[3] = static_cast<std::uint8_t>(seed + 13 * x + 2 * y + 130);
        }
    }
    return picture;
}

// The channels follow one another whole instead of pixel by pixel: two pixels give red, red,
// green, green, blue, blue.
std::vector<std::uint8_t> rgbBytes(const fw::Picture& picture)
{
    std::vector<std::uint8_t> bytes;
    for (int channel = 1; channel <= 3; ++channel) {
        const auto one = channelBytes(picture, channel);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

std::vector<std::uint8_t> channelBytes(const fw::Picture& picture, int channel)
{
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* pixel = picture.bits() + y * picture.rowBytes();
        // The step of 4 ties this to 32-bit pictures; pixels of a 24-bit one would be read at
        // wrong offsets.
        for (int x = 0; x < picture.width(); ++x, pixel += 4)
            bytes.push_back(pixel[channel]);
    }
    return bytes;
}

Channel::Channel(std::int32_t width, std::int32_t height) : m_handle(newObject("ImageChannel"))
{
    // A refused size raises nothing here. The object then exists with width and height 0 and
    // without an array.
    construct(width, height);
}

// The added reference is given up with this Channel, so the mixer's own stays untouched.
Channel::Channel(QvObject* handle) : m_handle(fw::PluginRef::retain(handle)) {}

const fw::PluginObject& Channel::object() const
{
    // A handle without a plugin object behind it, such as an empty one, ends in an exception
    // instead of a null dereference.
    const fw::PluginObject* plugin = fw::PluginHandle::object(m_handle.get());
    if (plugin == nullptr)
        throw std::runtime_error("not an ImageChannel object");
    return *plugin;
}

std::int32_t Channel::width() const
{
    return object().property<std::int32_t>(u"Width");
}

std::int32_t Channel::height() const
{
    return object().property<std::int32_t>(u"Height");
}

// Const because only the plugin object changes, not the handle. Calling it again replaces the
// array, so pointers from an earlier bytes() must not be used afterwards.
void Channel::construct(std::int32_t width, std::int32_t height) const
{
    object().call<void>(member("ImageChannel.Constructor(width as Integer,height as Integer)"),
                        width, height);
}

fw::PluginRef Channel::data() const
{
    // GetData returns a reference that the caller owns. Adopting takes it over without counting
    // again; retaining here would leak one.
    return fw::PluginRef::adopt(
        object().call<QvObject*>(member("ImageChannel.GetData() as UInt8()")));
}

std::vector<std::uint8_t>* Channel::bytes() const
{
    // The array lives on in the channel after this reference goes.
    return fw::PluginHandle::byteArray(data().get());
}

Mixer::Mixer() : m_handle(newObject("ImageChannelMixer")) {}

const fw::PluginObject& Mixer::object() const
{
    return *fw::PluginHandle::object(m_handle.get());
}

// Nothing is returned: the outcome stays in the mixer and is read through result() and
// errorCode().
void Mixer::extract(QvObject* source, std::int32_t flags) const
{
    object().call<void>(
        member("ImageChannelMixer.ExtractChannels(source as Picture,flags as Integer)"), source,
        flags);
}

fw::PluginRef Mixer::combine(QvObject* red, QvObject* green, QvObject* blue) const
{
    return fw::PluginRef::adopt(object().call<QvObject*>(
        member("ImageChannelMixer.CombineChannels(red as ImageChannel,green as "
               "ImageChannel,blue as ImageChannel) as Picture"),
        red, green, blue));
}

// The bundle tells the two CombineChannels apart by declaration text. In C++ both take plain
// QvObject pointers and could not be overloads, hence the separate name.
fw::PluginRef Mixer::combinePictures(QvObject* red, QvObject* green, QvObject* blue) const
{
    return fw::PluginRef::adopt(object().call<QvObject*>(
        member("ImageChannelMixer.CombineChannels(red as Picture,green as Picture,blue as "
               "Picture) as Picture"),
        red, green, blue));
}

fw::PluginRef Mixer::combine(QvObject* red, QvObject* green, QvObject* blue, QvObject* alpha) const
{
    return fw::PluginRef::adopt(object().call<QvObject*>(
        member("ImageChannelMixer.CombineChannels(red as ImageChannel,green as "
               "ImageChannel,blue as ImageChannel,alpha as ImageChannel) as Picture"),
        red, green, blue, alpha));
}

fw::PluginRef Mixer::combinePictures(QvObject* red, QvObject* green, QvObject* blue,
                                     QvObject* alpha) const
{
    return fw::PluginRef::adopt(object().call<QvObject*>(
        member("ImageChannelMixer.CombineChannels(red as Picture,green as Picture,blue as "
               "Picture,alpha as Picture) as Picture"),
        red, green, blue, alpha));
}

// The pointer is borrowed: the mixer keeps the only reference counted for it. Retain it to use it
// after the mixer is gone or after an extraction that clears it.
QvObject* Mixer::result(const char* property) const
{
    return object().property<QvObject*>(QString::fromUtf8(property));
}

std::int32_t Mixer::errorCode() const
{
    return object().property<std::int32_t>(u"ErrorCode");
}

void Mixer::setMultiprocessingHint(std::int32_t hint) const
{
    object().setProperty<std::int32_t>(u"MultiprocessingHint", hint);
}

} // namespace mixertest
