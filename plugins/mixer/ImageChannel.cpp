/*
 * Implements the ImageChannel class: its tables for the framework, its life cycle, and the two
 * helpers other code uses to make and read channels. Constructor sets the array and both sides
 * together or leaves all three empty. Because GetData hands out the live array, bytesOf checks its
 * length again on each use instead of relying on the stored sides.
 */
#include "mixer/ImageChannel.h"

#include "mixer/MixerRef.h"
#include "mixer/MixerServices.h"

#include <cstddef>
#include <cstdint>
#include <limits>

// Both create and bytesOf identify the class by this, so it has to be set before either is used.
const QvClassRef* ImageChannelRef = nullptr;

namespace ImageChannel {
namespace {

ImageChannelData* dataOf(void* self)
{
    return static_cast<ImageChannelData*>(self);
}

// Gives up the channel's reference and clears the field, so a later Constructor or Destructor call
// cannot release the same array twice.
void releaseArray(ImageChannelData* channel)
{
    MixerRef::adopt(channel->data).reset();
    channel->data = nullptr;
}

const QvMethodRecord kImageChannelMethods[] = {
    {"Constructor(width as Integer,height as Integer)", reinterpret_cast<QvFunction>(&Constructor)},
    {"GetData() as UInt8()", reinterpret_cast<QvFunction>(&ImageChannel_DataGetter)},
};

const QvPropertyRecord kImageChannelProperties[] = {
    {"Width", "Integer", nullptr, nullptr, offsetof(ImageChannelData, width)},
    {"Height", "Integer", nullptr, nullptr, offsetof(ImageChannelData, height)},
};

// clang-format off
const QvClassDefinition kImageChannelClass = {
    QV_CLASS_RECORD_VERSION, "ImageChannel", nullptr, sizeof(ImageChannelData),
    nullptr, &Destructor,
    kImageChannelMethods, 2, kImageChannelProperties, 2, nullptr, 0,
};
// clang-format on

} // namespace

const QvClassDefinition& classDefinition()
{
    return kImageChannelClass;
}

// Can run again on a filled channel: the old array goes first, and the sides are zeroed before any
// step that can fail.
void Constructor(void* self, int32_t width, int32_t height)
{
    ImageChannelData* channel = dataOf(self);
    releaseArray(channel);
    channel->width = 0;
    channel->height = 0;

    const int32_t w = width <= 0 ? 1 : width;
    const int32_t h = height <= 0 ? 1 : height;
    // The array's upper bound is an Integer; a larger product would wrap to a small or
    // negative bound and leave an array far shorter than the channel claims.
    const std::int64_t count = std::int64_t{w} * h;
    if (count > std::numeric_limits<int32_t>::max())
        return;
    // The bound is the last index, not the length: 4 × 3 gives a count of 12 and a bound of 11.
    channel->data = MixerServices::newByteArray(static_cast<int32_t>(count - 1));
    if (channel->data == nullptr)
        return;
    channel->width = w;
    channel->height = h;
}

QvObject* ImageChannel_DataGetter(void* self)
{
    QvObject* array = dataOf(self)->data;
    if (array != nullptr && ELockObject != nullptr)
        ELockObject(array);
    return array;
}

void Destructor(void* self)
{
    releaseArray(dataOf(self));
}

bool bytesOf(QvObject* channel, Bytes* bytes)
{
    const auto* data =
        static_cast<const ImageChannelData*>(MixerServices::instanceData(channel, ImageChannelRef));
    if (data == nullptr)
        return false;
    int32_t count = 0;
    uint8_t* first = MixerServices::byteArrayData(data->data, &count);
    // Multiplied in 64 bits so that the product cannot wrap into a false match. `bytes` stays
    // untouched on failure.
    if (first == nullptr || std::int64_t{count} != std::int64_t{data->width} * data->height)
        return false;
    *bytes = Bytes{data->width, data->height, first};
    return true;
}

QvObject* create(int32_t width, int32_t height)
{
    MixerRef channel = MixerRef::adopt(MixerServices::newInstance(ImageChannelRef));
    void* self = MixerServices::instanceData(channel.get(), ImageChannelRef);
    if (self == nullptr)
        return nullptr;
    Constructor(self, width, height);
    // Constructor returns nothing, so a missing array is the sign of failure; `channel` then
    // releases the new object.
    if (dataOf(self)->data == nullptr)
        return nullptr;
    return channel.detach();
}

} // namespace ImageChannel
