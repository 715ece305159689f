// ExtractChannels: which results each flag fills and with what, the clearing of earlier
// results, and the refusals that leave them alone.

#include "MixerBundle.h"
#include "framework/plugins/PluginHandle.h"

#include <gtest/gtest.h>

using namespace mixertest;

namespace {

// The order is part of the check: entry i is the result that flag bit 1 << i asks for. Entries 0
// to 2 are colour channels, 3 the alpha channel, 4 to 6 grey pictures and 7 the mask. The last
// name has to stay spelled like this, because the property is looked up by its exact text.
const char* const kResults[] = {"RedChannel",         "GreenChannel",      "BlueChannel",
                                "AlphaChannel",       "RedChannelPicture", "GreenChannelPicture",
                                "BlueChannelPicture", "AlphaChannePicture"};

std::shared_ptr<fw::Picture> pictureResult(const Mixer& mixer, const char* name)
{
    return fw::PluginHandle::picture(mixer.result(name));
}

// A missing result or a channel without an array gives an empty vector, so a comparison with real
// bytes fails instead of reading through null.
std::vector<std::uint8_t> channelResult(const Mixer& mixer, const char* name)
{
    const Channel channel(mixer.result(name));
    const auto* bytes = channel ? channel.bytes() : nullptr;
    return bytes != nullptr ? *bytes : std::vector<std::uint8_t>{};
}

// What flag bit i (1 << i) must have produced from `source`, whose mask may be null.
void expectResults(const Mixer& mixer, std::int32_t flags, const fw::Picture& source,
                   const std::shared_ptr<fw::Picture>& mask)
{
    for (int i = 0; i < 8; ++i) {
        const char* name = kResults[i];
        SCOPED_TRACE(name);
        // Flags 17 is 1 + 16, which asks for entries 0 and 4. 256 sets none of the eight bits, and
        // -1 sets all of them.
        const bool asked = (flags & (1 << i)) != 0;
        if (!asked || (i == 7 && !mask)) {
            EXPECT_EQ(mixer.result(name), nullptr);
            continue;
        }
        // An ASSERT in this helper leaves only the helper; the calling test goes on with its next
        // round.
        ASSERT_NE(mixer.result(name), nullptr);
        if (i < 3) {
            const Channel channel(mixer.result(name));
            EXPECT_EQ(channel.width(), source.width());
            EXPECT_EQ(channel.height(), source.height());
            // Byte 0 of a pixel is alpha, so entry 0, red, is byte 1.
            EXPECT_EQ(channelResult(mixer, name), channelBytes(source, i + 1));
        } else if (i == 3) {
            // Without a mask the channel stays as created.
            const auto expected = mask
                                      ? channelBytes(*mask, 1)
                                      : std::vector<std::uint8_t>(source.width() * source.height());
            EXPECT_EQ(channelResult(mixer, name), expected);
        } else if (i < 7) {
            const auto picture = pictureResult(mixer, name);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->depth(), 32);
            EXPECT_EQ(picture->width(), source.width());
            EXPECT_EQ(picture->height(), source.height());
            // Entries 4 to 6 come from source bytes 1 to 3, hence i - 3. The picture is grey
            // because all three of its colour bytes repeat that one source byte: for entry 5 each
            // equals the source's green.
            for (int channel = 1; channel <= 3; ++channel)
                EXPECT_EQ(channelBytes(*picture, channel), channelBytes(source, i - 3));
        } else {
            // Comparing shared pointers compares addresses, so a copy with equal pixels would fail
            // here.
            EXPECT_EQ(pictureResult(mixer, name), mask) << "the mask itself, not a copy";
        }
    }
}

} // namespace

TEST(ExtractChannels, EachFlagFillsItsResultAndClearsTheOthers)
{
    const auto masked = patternPicture(5, 4);
    // The three seeds, 0, 90 and 40, give pictures with different bytes. Alpha taken from the
    // source instead of the mask, or a result kept from the filling call, then shows as a wrong
    // value.
    const auto mask = patternPicture(5, 4, 90);
    masked->setMask(mask);
    const auto unmasked = patternPicture(5, 4, 40);
    const auto maskedHandle = handleOf(masked);
    const auto unmaskedHandle = handleOf(unmasked);

    // 256 and above are no flags.
    for (const std::int32_t flags :
         {0, 1, 2, 4, 8, 16, 32, 64, 128, 17, 7, 112, 136, 255, 256, 256 + 2, -1}) {
        for (const bool withMask : {true, false}) {
            SCOPED_TRACE(testing::Message() << "flags " << flags << (withMask ? " masked" : ""));
            Mixer mixer;
            // Every result filled first, so a result left over would show.
            mixer.extract(maskedHandle.get(), 255);
            mixer.extract(withMask ? maskedHandle.get() : unmaskedHandle.get(), flags);
            expectResults(mixer, flags, withMask ? *masked : *unmasked, withMask ? mask : nullptr);
            EXPECT_EQ(mixer.errorCode(), 0);
        }
    }
    // Both handles served every round, so a lock or reference kept by any one extraction would
    // still be counted here. One reference is the test's own.
    EXPECT_EQ(fw::PluginHandle::pixelLocks(maskedHandle.get()), 0);
    EXPECT_EQ(fw::PluginHandle::references(maskedHandle.get()), 1);
}

TEST(ExtractChannels, AlphaComesFromTheRedByteOfTheMaskAtAnyMaskDepth)
{
    // A 24-bit mask is read through its 32-bit copy: its red byte is byte 0 of its pixels.
    const auto source = patternPicture(6, 3);
    auto mask = fw::Picture::create(6, 3, 24);
    // Pixel (2, 1) gets 10 * 2 + 1 = 21, which must arrive at index 1 * 6 + 2 = 8 of the alpha
    // array. The largest value is 52, so no cast wraps.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            mask->bits()[y * mask->rowBytes() + x * 3] = static_cast<std::uint8_t>(10 * x + y);
    source->setMask(mask);
    Mixer mixer;
    mixer.extract(handleOf(source).get(), 8 + 128);
    const auto alpha = channelResult(mixer, "AlphaChannel");
    ASSERT_EQ(alpha.size(), 18u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(alpha[static_cast<std::size_t>(y * 6 + x)], 10 * x + y);
    // The result is the 24-bit mask the source was given, not the 32-bit copy used for reading.
    EXPECT_EQ(pictureResult(mixer, "AlphaChannePicture"), mask);
}

TEST(ExtractChannels, AMaskSmallerThanTheSourceLeavesTheAlphaChannelAsCreated)
{
    // Reading the mask at the source's rows and columns would run past its end.
    const auto source = patternPicture(5, 4);
    // With seed 200 the mask's red bytes run from 200 to 211, so even one byte copied from it
    // would stand out among the expected zeros.
    const auto mask = patternPicture(3, 2, 200);
    source->setMask(mask);
    Mixer mixer;
    mixer.extract(handleOf(source).get(), 1 + 8 + 128);
    // 20 is the source's 5 * 4, not the mask's 3 * 2: the channel takes its size from the source.
    EXPECT_EQ(channelResult(mixer, "AlphaChannel"), std::vector<std::uint8_t>(20, 0));
    EXPECT_EQ(channelResult(mixer, "RedChannel"), channelBytes(*source, 1));
    // The size matters only for reading the mask's bytes; the mask picture itself is still handed
    // out, and no error is set.
    EXPECT_EQ(pictureResult(mixer, "AlphaChannePicture"), mask);
    EXPECT_EQ(mixer.errorCode(), 0);
}

TEST(ExtractChannels, RefusalsSetErrorCodeLeaveEarlierResultsAndGiveEveryLockBack)
{
    const auto good = handleOf(patternPicture(4, 4));
    const auto shallow = handleOf(fw::Picture::create(4, 4, 24));
    const Channel notAPicture(4, 4);
    // A missing source has its own code, 4, while a picture of the wrong depth and an object that
    // is no picture share code 2.
    struct Case {
        const char* name;
        QvObject* source;
        std::int32_t errorCode;
    };
    const Case cases[] = {
        {"no source", nullptr, 4},
        {"24 bits deep", shallow.get(), 2},
        {"not a picture", notAPicture.handle(), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer mixer;
        // 255 - 128 leaves out the mask picture, so entry 7 is null before the refused call and
        // has to be null after it.
        mixer.extract(good.get(), 255 - 128);
        QvObject* before[8];
        for (int i = 0; i < 8; ++i)
            before[i] = mixer.result(kResults[i]);

        // All eight flags are asked for, so a call that cleared the old results before checking
        // its source would lose them.
        mixer.extract(c.source, 255);
        EXPECT_EQ(mixer.errorCode(), c.errorCode);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(mixer.result(kResults[i]), before[i]) << kResults[i];
        // The count is expected to be 0 for the null source and the non-picture too.
        EXPECT_EQ(fw::PluginHandle::pixelLocks(c.source), 0);

        // A later success leaves the failure's code in place.
        mixer.extract(good.get(), 1);
        EXPECT_EQ(mixer.errorCode(), c.errorCode);
        EXPECT_NE(mixer.result("RedChannel"), nullptr);
        // The later success does clear: GreenChannel came from the first call and was not asked
        // for this time.
        EXPECT_EQ(mixer.result("GreenChannel"), nullptr);
    }
    EXPECT_EQ(fw::PluginHandle::references(shallow.get()), 1);
}
