// ImageChannel: the size rules of its Constructor, the array it shares through GetData, and
// sizes whose byte count an Integer cannot hold.

#include "MixerBundle.h"
#include "framework/plugins/PluginHandle.h"

#include <gtest/gtest.h>
#include <limits>

using namespace mixertest;

TEST(ImageChannel, ConstructorTakesSidesOfOneOrMoreAndRefusesByteCountsBeyondAnInteger)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t width, height;
        std::int32_t expectedWidth, expectedHeight; // 0, 0: refused, no array
    };
    const Case cases[] = {
        {3, 2, 3, 2},
        {0, -5, 1, 1},
        {-1, 4, 1, 4},
        {7, 0, 7, 1},
        {std::numeric_limits<std::int32_t>::min(), 1, 1, 1},
        {65536, 65536, 0, 0}, // 2^32 bytes: the product would wrap to 0
        {kMax, 2, 0, 0},
        {46341, 46341, 0, 0}, // just past 2^31 − 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const Channel channel(c.width, c.height);
        EXPECT_EQ(channel.width(), c.expectedWidth);
        EXPECT_EQ(channel.height(), c.expectedHeight);
        const auto* bytes = channel.bytes();
        if (c.expectedWidth == 0) {
            EXPECT_EQ(bytes, nullptr);
            continue;
        }
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(bytes->size(), static_cast<std::size_t>(c.expectedWidth * c.expectedHeight));
        EXPECT_EQ(*bytes, std::vector<std::uint8_t>(bytes->size(), 0));
    }
}

TEST(ImageChannel, GetDataHandsOutTheChannelsOwnArrayWhichOutlivesTheChannel)
{
    fw::PluginRef data;
    {
        const Channel channel(2, 2);
        data = channel.data();
        ASSERT_TRUE(data);
        // The same array, not a copy: a change through one reference shows in the other.
        (*fw::PluginHandle::byteArray(data.get()))[3] = 200;
        EXPECT_EQ((*channel.bytes())[3], 200);
        EXPECT_EQ(fw::PluginHandle::references(data.get()), 2);
    }
    // The channel gave its reference up; the caller's keeps the array.
    EXPECT_EQ(fw::PluginHandle::references(data.get()), 1);
    EXPECT_EQ((*fw::PluginHandle::byteArray(data.get()))[3], 200);
}

TEST(ImageChannel, ConstructingAgainReplacesTheArrayAndARefusedSizeLeavesNone)
{
    const Channel channel(2, 2);
    const fw::PluginRef first = channel.data();
    channel.construct(5, 1);
    EXPECT_EQ(channel.width(), 5);
    EXPECT_EQ(channel.bytes()->size(), 5u);
    EXPECT_EQ(fw::PluginHandle::references(first.get()), 1);

    channel.construct(65536, 65536);
    EXPECT_EQ(channel.width(), 0);
    EXPECT_EQ(channel.height(), 0);
    EXPECT_FALSE(channel.data());

    // A refused channel is no channel to combine.
    Mixer mixer;
    EXPECT_FALSE(mixer.combine(channel.handle(), nullptr, nullptr));
    EXPECT_EQ(mixer.errorCode(), 4);
}
