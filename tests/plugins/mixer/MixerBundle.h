#pragma once
// The real mixer bundle, loaded once per test program through the framework's loader with
// the image-effects bundle that holds its base class, and thin handles for calling its
// members by their declaration texts the way the program does.

#include "framework/graphics/Picture.h"
#include "framework/plugins/PluginLoader.h"
#include "framework/plugins/PluginRef.h"
#include "framework/plugins/PluginRegistry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mixertest {

// The oldest framework the mixer registers with: every test runs against it.
constexpr double kFrameworkVersion = 5.5;

const fw::PluginLoader& loader();
fw::PluginRegistry& registry();
// The bound member; an unbound one raises when called, which fails the test.
fw::PluginMember member(const char* declaration);

// The payload of a picture handle (nullptr for NULL or anything else).
std::shared_ptr<fw::Picture> pictureOf(const fw::PluginRef& handle);
// A handle of its own around the picture.
fw::PluginRef handleOf(std::shared_ptr<fw::Picture> picture);

// A 32-bit picture whose red, green and blue differ from pixel to pixel and from each other,
// alpha 7 everywhere (no operation may read or write it).
std::shared_ptr<fw::Picture> patternPicture(int width, int height, int seed = 0);
// Red, green and blue of every pixel, row by row.
std::vector<std::uint8_t> rgbBytes(const fw::Picture& picture);
// One channel (1 red, 2 green, 3 blue) of every pixel of a 32-bit picture, row by row.
std::vector<std::uint8_t> channelBytes(const fw::Picture& picture, int channel);

// An ImageChannel object.
class Channel {
public:
    // A channel made by the class's Constructor method.
    Channel(std::int32_t width, std::int32_t height);
    // Takes another reference to a channel handle (a mixer's result); empty for NULL.
    explicit Channel(QvObject* handle);

    QvObject* handle() const { return m_handle.get(); }
    explicit operator bool() const { return static_cast<bool>(m_handle); }
    std::int32_t width() const;
    std::int32_t height() const;
    void construct(std::int32_t width, std::int32_t height) const;
    // GetData(): the array handle with the reference it returns.
    fw::PluginRef data() const;
    // The bytes of the array GetData returns; nullptr when it returns none.
    std::vector<std::uint8_t>* bytes() const;

private:
    const fw::PluginObject& object() const;

    fw::PluginRef m_handle;
};

// An ImageChannelMixer object.
class Mixer {
public:
    Mixer();

    void extract(QvObject* source, std::int32_t flags) const;
    fw::PluginRef combine(QvObject* red, QvObject* green, QvObject* blue) const;
    fw::PluginRef combinePictures(QvObject* red, QvObject* green, QvObject* blue) const;
    fw::PluginRef combine(QvObject* red, QvObject* green, QvObject* blue, QvObject* alpha) const;
    fw::PluginRef combinePictures(QvObject* red, QvObject* green, QvObject* blue,
                                  QvObject* alpha) const;

    // A result property ("RedChannel", ... "AlphaChannePicture"), read from the instance data.
    QvObject* result(const char* property) const;
    std::int32_t errorCode() const;
    // The base class's cap on the ranges of rows that run at once (1: one range).
    void setMultiprocessingHint(std::int32_t hint) const;

    fw::PluginRef& handle() { return m_handle; }

private:
    const fw::PluginObject& object() const;

    fw::PluginRef m_handle;
};

} // namespace mixertest
