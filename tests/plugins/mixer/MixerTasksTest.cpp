// The row ranges of an operation may run on several tasks at once; the result must not
// depend on how the base class splits the rows.

#include "MixerBundle.h"
#include "framework/plugins/PluginHandle.h"

#include <gtest/gtest.h>

using namespace mixertest;

namespace {

// Everything an extraction and the four combinations produce, as bytes.
std::vector<std::uint8_t> everything(std::int32_t multiprocessingHint)
{
    // Odd sides, so no split divides the rows evenly.
    const auto source = patternPicture(37, 61, 3);
    source->setMask(patternPicture(37, 61, 120));
    Mixer mixer;
    mixer.setMultiprocessingHint(multiprocessingHint);
    mixer.extract(handleOf(source).get(), 255);

    std::vector<std::uint8_t> bytes;
    const auto append = [&bytes](const std::vector<std::uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
    };
    for (const char* name : {"RedChannel", "GreenChannel", "BlueChannel", "AlphaChannel"})
        append(*Channel(mixer.result(name)).bytes());
    for (const char* name : {"RedChannelPicture", "GreenChannelPicture", "BlueChannelPicture"})
        append(rgbBytes(*fw::PluginHandle::picture(mixer.result(name))));

    const auto channel = [&mixer](const char* name) { return mixer.result(name); };
    const fw::PluginRef results[] = {
        mixer.combine(channel("BlueChannel"), channel("RedChannel"), channel("GreenChannel")),
        mixer.combinePictures(channel("GreenChannelPicture"), channel("BlueChannelPicture"),
                              channel("RedChannelPicture")),
        mixer.combine(channel("RedChannel"), nullptr, channel("BlueChannel"),
                      channel("AlphaChannel")),
    };
    for (const auto& result : results) {
        const auto picture = pictureOf(result);
        append(rgbBytes(*picture));
        if (const auto mask = picture->Mask(false))
            append(rgbBytes(*mask));
    }
    EXPECT_EQ(mixer.errorCode(), 0);
    return bytes;
}

} // namespace

TEST(MixerTasks, OneRangeAndManyRangesGiveTheSameBytes)
{
    const auto oneTask = everything(1);
    ASSERT_FALSE(oneTask.empty());
    for (const std::int32_t hint : {0, 2, 5, 61, 200}) {
        SCOPED_TRACE(hint);
        EXPECT_EQ(everything(hint), oneTask);
    }
}
