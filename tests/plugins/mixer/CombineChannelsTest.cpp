// The four CombineChannels forms: what they build, the channels they use in place of missing
// ones, the mask they give the result, and every refusal.

#include "MixerBundle.h"
#include "framework/plugins/PluginHandle.h"

#include <gtest/gtest.h>

using namespace mixertest;

namespace {

// Three channels of one source, extracted both as channel objects and as grey pictures.
struct Extracted {
    std::shared_ptr<fw::Picture> source = patternPicture(5, 3);
    std::shared_ptr<fw::Picture> mask = patternPicture(5, 3, 77);
    Mixer mixer;
    Extracted()
    {
        // The mask has to be attached before extract() runs, because the alpha channel is taken
        // from it.
        source->setMask(mask);
        mixer.extract(handleOf(source).get(), 255);
    }
    // Gives the mixer's result as a raw pointer which the tests do not release, so the Extracted
    // object has to outlive its use.
    QvObject* channel(int i) const { return mixer.result(kChannels[i]); }
    QvObject* picture(int i) const { return mixer.result(kPictures[i]); }
    // Indices 0 to 2 are red, green and blue in both tables. Index 3, alpha, exists only for
    // channels, so picture(3) would read past the end.
    static constexpr const char* kChannels[] = {"RedChannel", "GreenChannel", "BlueChannel",
                                                "AlphaChannel"};
    static constexpr const char* kPictures[] = {"RedChannelPicture", "GreenChannelPicture",
                                                "BlueChannelPicture"};
};

// Null means either no result or a result without a mask. A test that wants to show there is no
// mask must first check that the picture exists.
std::shared_ptr<fw::Picture> maskOf(const fw::PluginRef& result)
{
    const auto picture = pictureOf(result);
    return picture ? picture->Mask(false) : nullptr;
}

} // namespace

TEST(CombineChannels, ChannelsExtractedFromAPictureCombineBackToItsColours)
{
    const Extracted e;
    const Mixer& mixer = e.mixer;
    // The order matters to the mask checks below: only results[2] is given a real alpha channel,
    // while results[3] and results[4] pass null for it through the four-argument overloads.
    const fw::PluginRef results[] = {
        mixer.combine(e.channel(0), e.channel(1), e.channel(2)),
        mixer.combinePictures(e.picture(0), e.picture(1), e.picture(2)),
        mixer.combine(e.channel(0), e.channel(1), e.channel(2), e.channel(3)),
        mixer.combinePictures(e.picture(0), e.picture(1), e.picture(2), nullptr),
        // Without an alpha channel the alpha form is the three-channel form.
        mixer.combine(e.channel(0), e.channel(1), e.channel(2), nullptr),
    };
    for (int form = 0; form < 5; ++form) {
        SCOPED_TRACE(form + 1);
        const auto picture = pictureOf(results[form]);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->depth(), 32);
        EXPECT_EQ(rgbBytes(*picture), rgbBytes(*e.source));
        EXPECT_EQ(fw::PluginHandle::references(results[form].get()), 1) << "the caller's alone";
    }
    // Only the alpha channel form makes a mask: a grey picture of the alpha values.
    EXPECT_EQ(maskOf(results[0]), nullptr);
    EXPECT_EQ(maskOf(results[1]), nullptr);
    EXPECT_EQ(maskOf(results[3]), nullptr);
    EXPECT_EQ(maskOf(results[4]), nullptr);
    const auto alphaMask = maskOf(results[2]);
    ASSERT_NE(alphaMask, nullptr);
    ASSERT_EQ(alphaMask->depth(), 32);
    // The mask is grey, so its red, green and blue must all equal the one channel the alpha values
    // came from. Byte 0 of its pixels is not compared.
    for (int channel = 1; channel <= 3; ++channel)
        EXPECT_EQ(channelBytes(*alphaMask, channel), channelBytes(*e.mask, 1));
    EXPECT_EQ(mixer.errorCode(), 0);
}

// Leaves out channels in turn and checks which source channel stands in. With red missing, green
// is the first present, so {false, true, true} gives {2, 2, 3}; with only blue missing, red stands
// in and gives {1, 2, 1}.
TEST(CombineChannels, EachMissingChannelIsTheFirstPresentOneInRedGreenBlueOrder)
{
    const Extracted e;
    struct Case {
        bool red, green, blue;
        int expected[3]; // which source channel lands in red, green, blue
    };
    // All seven combinations with at least one channel present. The eighth, with none, is refused
    // and belongs to the refusal test.
    const Case cases[] = {
        {true, false, false, {1, 1, 1}}, {false, true, false, {2, 2, 2}},
        {false, false, true, {3, 3, 3}}, {true, true, false, {1, 2, 1}},
        {true, false, true, {1, 1, 3}},  {false, true, true, {2, 2, 3}},
        {true, true, true, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.red << c.green << c.blue);
        const bool present[3] = {c.red, c.green, c.blue};
        QvObject* channels[3];
        QvObject* pictures[3];
        for (int i = 0; i < 3; ++i) {
            channels[i] = present[i] ? e.channel(i) : nullptr;
            pictures[i] = present[i] ? e.picture(i) : nullptr;
        }
        // The third form gets a real alpha channel to show that alpha never stands in for a
        // missing colour and does not disturb the choice.
        const fw::PluginRef results[] = {
            e.mixer.combine(channels[0], channels[1], channels[2]),
            e.mixer.combinePictures(pictures[0], pictures[1], pictures[2]),
            e.mixer.combine(channels[0], channels[1], channels[2], e.channel(3)),
            e.mixer.combinePictures(pictures[0], pictures[1], pictures[2], nullptr),
        };
        for (int form = 0; form < 4; ++form) {
            const auto picture = pictureOf(results[form]);
            ASSERT_NE(picture, nullptr) << "form " << form + 1;
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(channelBytes(*picture, k + 1), channelBytes(*e.source, c.expected[k]))
                    << "form " << form + 1 << ", output channel " << k + 1;
        }
    }
}

TEST(CombineChannels, TheFourPictureFormMakesTheAlphaPictureItselfTheMask)
{
    const Extracted e;
    const auto alpha = handleOf(patternPicture(5, 3, 9));
    const fw::PluginRef result =
        e.mixer.combinePictures(e.picture(0), e.picture(1), e.picture(2), alpha.get());
    ASSERT_TRUE(result);
    // Comparing shared pointers compares addresses, so a copy with equal pixels would fail here.
    EXPECT_EQ(maskOf(result), pictureOf(alpha)) << "the same picture, not a copy";
    EXPECT_EQ(rgbBytes(*pictureOf(result)), rgbBytes(*e.source));
}

TEST(CombineChannels, RefusalsReturnNilSetTheirErrorCodeAndGiveEveryLockBack)
{
    const Extracted e;
    // narrow and tall both hold 6 bytes, so only a comparison of width and height tells them
    // apart. wide is accepted as a channel; it is the picture to be built from it, 40000 pixels
    // across, that cannot be made.
    const Channel narrow(3, 2), tall(2, 3), wide(40000, 1);
    const Channel resized(5, 3);
    // A 5 x 3 channel needs 15 bytes. Taking one away leaves its width and height matching the
    // others, so the length of the array has to be checked as well.
    resized.bytes()->resize(14);
    const auto otherSize = handleOf(patternPicture(5, 4));
    // Has the same sides as the other pictures, so its depth alone is the reason for the refusal.
    const auto shallow = handleOf(fw::Picture::create(5, 3, 24));
    const auto red = e.channel(0), green = e.channel(1), blue = e.channel(2);
    const auto redPicture = e.picture(0), greenPicture = e.picture(1);

    enum Form { Channels, Pictures, ChannelsAlpha, PicturesAlpha };
    struct Case {
        const char* name;
        Form form;
        QvObject* red;
        QvObject* green;
        QvObject* blue;
        QvObject* alpha;
        std::int32_t errorCode;
    };
    // Code 4 covers missing colours, sizes that do not match and a picture passed as a channel.
    // Code 2 covers a picture input that is not 32 bits deep or is not a picture. Code 3 means the
    // result could not be created. An alpha input alone does not count as a colour, so those two
    // cases also give 4.
    const Case cases[] = {
        {"no channel", Channels, nullptr, nullptr, nullptr, nullptr, 4},
        {"no picture", Pictures, nullptr, nullptr, nullptr, nullptr, 4},
        {"no channel but alpha", ChannelsAlpha, nullptr, nullptr, nullptr, e.channel(3), 4},
        {"no picture but alpha", PicturesAlpha, nullptr, nullptr, nullptr, redPicture, 4},
        {"channels of equal count, other sides", Channels, narrow.handle(), tall.handle(), nullptr,
         nullptr, 4},
        {"channel of another size", Channels, red, green, narrow.handle(), nullptr, 4},
        {"alpha channel of another size", ChannelsAlpha, red, green, blue, narrow.handle(), 4},
        {"array resized through GetData", Channels, red, resized.handle(), blue, nullptr, 4},
        {"resized alpha array", ChannelsAlpha, red, green, blue, resized.handle(), 4},
        {"a picture given as channel", Channels, redPicture, nullptr, nullptr, nullptr, 4},
        {"picture of another size", Pictures, redPicture, otherSize.get(), nullptr, nullptr, 4},
        {"alpha picture of another size", PicturesAlpha, redPicture, greenPicture, nullptr,
         otherSize.get(), 4},
        {"picture 24 bits deep", Pictures, redPicture, shallow.get(), nullptr, nullptr, 2},
        {"picture 24 bits deep, with alpha", PicturesAlpha, shallow.get(), nullptr, nullptr,
         redPicture, 2},
        {"a channel given as picture", Pictures, red, nullptr, nullptr, nullptr, 2},
        {"a channel given as alpha picture", PicturesAlpha, redPicture, nullptr, nullptr, red, 2},
        {"result wider than any picture", Channels, wide.handle(), nullptr, nullptr, nullptr, 3},
        {"result wider than any picture, with alpha", ChannelsAlpha, wide.handle(), nullptr,
         nullptr, wide.handle(), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new mixer per case, since an error code stays set and would otherwise carry over from
        // the case before.
        Mixer mixer;
        fw::PluginRef result;
        switch (c.form) {
        case Channels:
            result = mixer.combine(c.red, c.green, c.blue);
            break;
        case Pictures:
            result = mixer.combinePictures(c.red, c.green, c.blue);
            break;
        case ChannelsAlpha:
            result = mixer.combine(c.red, c.green, c.blue, c.alpha);
            break;
        case PicturesAlpha:
            result = mixer.combinePictures(c.red, c.green, c.blue, c.alpha);
            break;
        }
        EXPECT_FALSE(result);
        EXPECT_EQ(mixer.errorCode(), c.errorCode);
        // Unused inputs are null, and pixelLocks has to report 0 for those too. For the others a
        // count above 0 would mean that a refusal returned early with pixels still locked.
        for (QvObject* input : {c.red, c.green, c.blue, c.alpha})
            EXPECT_EQ(fw::PluginHandle::pixelLocks(input), 0);

        // A success afterwards leaves the code of the failure.
        EXPECT_TRUE(mixer.combine(red, green, blue));
        EXPECT_EQ(mixer.errorCode(), c.errorCode);
    }
    // These two handles are owned by this test, so after all cases only its own reference may
    // remain; a higher count would mean a refusal kept one.
    EXPECT_EQ(fw::PluginHandle::references(otherSize.get()), 1);
    EXPECT_EQ(fw::PluginHandle::references(shallow.get()), 1);
}
