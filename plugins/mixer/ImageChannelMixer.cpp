/*
 * Presents the mixer to the framework: the method and property tables, the handling of the eight
 * stored results, and thin entry points that forward to ChannelExtractor and ChannelCombiner. Each
 * entry point passes on the base record found through FilterBaseOf, where errors are recorded.
 * Extraction replaces the stored results, while combining leaves them alone and returns its
 * picture directly.
 */
#include "mixer/ImageChannelMixer.h"

#include "imagefx/ImageFilterAPI.h"
#include "mixer/ChannelCombiner.h"
#include "mixer/ChannelExtractor.h"
#include "mixer/MixerRef.h"

#include <cstddef>
#include <utility>

namespace ImageChannelMixer {
namespace {

MixerData* dataOf(void* self)
{
    return static_cast<MixerData*>(self);
}

// Drives both Mixer_Constructor and Mixer_Clear. A reference field added to MixerData must be
// listed here too, or it would start with an undefined value and never be released.
constexpr QvObject* MixerData::*kResults[] = {
    &MixerData::redChannel,         &MixerData::greenChannel,       &MixerData::blueChannel,
    &MixerData::alphaChannel,       &MixerData::redChannelPicture,  &MixerData::greenChannelPicture,
    &MixerData::blueChannelPicture, &MixerData::alphaChannePicture,
};

// The cast drops the routine's parameter types, so the compiler cannot check a routine against the
// declaration text beside it.
template <class Routine>
QvFunction routine(Routine r)
{
    return reinterpret_cast<QvFunction>(r);
}

// The four CombineChannels forms differ only in their parameter lists, so each text must stay
// paired with its routine. Swapping the first two would still compile but send Picture objects to
// the code that expects ImageChannel objects. The class record below repeats the number of
// entries.
const QvMethodRecord kImageChannelMixerMethods[] = {
    {"ExtractChannels(source as Picture,flags as Integer)", routine(&Mixer_Extract)},
    {"CombineChannels(red as ImageChannel,green as ImageChannel,blue as ImageChannel) as Picture",
     routine(&Mixer_Combine1)},
    {"CombineChannels(red as Picture,green as Picture,blue as Picture) as Picture",
     routine(&Mixer_Combine2)},
    {"CombineChannels(red as ImageChannel,green as ImageChannel,blue as ImageChannel,alpha as "
     "ImageChannel) as Picture",
     routine(&Mixer_Combine3)},
    {"CombineChannels(red as Picture,green as Picture,blue as Picture,alpha as Picture) as "
     "Picture",
     routine(&Mixer_Combine4)},
};

// These names are what programs refer to, so even the spelling of AlphaChannePicture cannot change
// without breaking them.
const QvPropertyRecord kImageChannelMixerProperties[] = {
    {"RedChannel", "ImageChannel", nullptr, nullptr, offsetof(MixerData, redChannel)},
    {"GreenChannel", "ImageChannel", nullptr, nullptr, offsetof(MixerData, greenChannel)},
    {"BlueChannel", "ImageChannel", nullptr, nullptr, offsetof(MixerData, blueChannel)},
    {"AlphaChannel", "ImageChannel", nullptr, nullptr, offsetof(MixerData, alphaChannel)},
    {"RedChannelPicture", "Picture", nullptr, nullptr, offsetof(MixerData, redChannelPicture)},
    {"GreenChannelPicture", "Picture", nullptr, nullptr, offsetof(MixerData, greenChannelPicture)},
    {"BlueChannelPicture", "Picture", nullptr, nullptr, offsetof(MixerData, blueChannelPicture)},
    {"AlphaChannePicture", "Picture", nullptr, nullptr, offsetof(MixerData, alphaChannePicture)},
};

// clang-format off
const QvClassDefinition kImageChannelMixerClass = {
    QV_CLASS_RECORD_VERSION, "ImageChannelMixer", "MPImageFilter", sizeof(MixerData),
    &Mixer_Constructor, &Mixer_Clear,
    kImageChannelMixerMethods, 5, kImageChannelMixerProperties, 8, nullptr, 0,
};
// clang-format on

} // namespace

const QvClassDefinition& classDefinition()
{
    return kImageChannelMixerClass;
}

// Stores NULL without releasing anything, because the fields hold no references yet. Mixer_Clear
// depends on this having run first.
void Mixer_Constructor(void* self)
{
    MixerData* data = dataOf(self);
    for (auto result : kResults)
        data->*result = nullptr;
}

void Mixer_Clear(void* self)
{
    MixerData* data = dataOf(self);
    // The field is emptied before its reference is given up, so it never points at a released
    // object. A second call finds only NULLs.
    for (auto result : kResults)
        MixerRef::adopt(std::exchange(data->*result, nullptr)).reset();
}

void Mixer_Extract(void* self, QvObject* source, int32_t flags)
{
    ChannelExtractor::extract(FilterBaseOf(self), dataOf(self), source, flags);
}

QvObject* Mixer_Combine1(void* self, QvObject* red, QvObject* green, QvObject* blue)
{
    // The NULL alpha selects the three-channel form, which makes no mask picture.
    return ChannelCombiner::fromChannels(FilterBaseOf(self), red, green, blue, nullptr);
}

QvObject* Mixer_Combine2(void* self, QvObject* red, QvObject* green, QvObject* blue)
{
    return ChannelCombiner::fromPictures(FilterBaseOf(self), red, green, blue);
}

QvObject* Mixer_Combine3(void* self, QvObject* red, QvObject* green, QvObject* blue,
                         QvObject* alpha)
{
    // Alpha may be NULL here as well, and the call then does the same as Mixer_Combine1.
    return ChannelCombiner::fromChannels(FilterBaseOf(self), red, green, blue, alpha);
}

QvObject* Mixer_Combine4(void* self, QvObject* red, QvObject* green, QvObject* blue,
                         QvObject* alpha)
{
    return ChannelCombiner::fromPicturesWithAlpha(FilterBaseOf(self), red, green, blue, alpha);
}

} // namespace ImageChannelMixer
