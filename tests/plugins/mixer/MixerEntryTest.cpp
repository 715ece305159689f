// The mixer bundle as the program meets it at start-up: registered only by a recent enough
// framework, and every member the program binds found under its declaration text.

#include "MixerBundle.h"
#include "core/PluginTable.h"
#include "framework/plugins/PluginBindingCheck.h"
#include "framework/plugins/PluginHandle.h"

#include <gtest/gtest.h>

using namespace mixertest;

namespace {

// Without a match the result is a default requirement; the caller's check on the number of
// declarations is there to catch that.
fw::PluginRequirement mixerRequirement()
{
    for (const auto& requirement : PluginTable::requirements()) {
        if (requirement.bundleName == QLatin1String("mixer"))
            return requirement;
    }
    return {};
}

} // namespace

TEST(MixerEntry, RegistersFromFrameworkVersion5_5AndNothingBelow)
{
    struct Case {
        double version;
        int classes;
    };
    // Each version gets its own registry and loader, since the shared registry already holds the
    // classes. 5.49 lies just below the limit of 5.5.
    for (const Case c : {Case{5.4, 0}, Case{5.49, 0}, Case{0.0, 0}}) {
        SCOPED_TRACE(c.version);
        fw::PluginRegistry olderRegistry;
        fw::PluginLoader olderLoader(olderRegistry);
        olderLoader.setFrameworkVersion(c.version);
        const auto bundle = olderLoader.loadBundle(QStringLiteral(QV_MIXER_BUNDLE));
        // Too old a framework is not a loading failure: the bundle loads, yet registers no
        // classes.
        EXPECT_TRUE(bundle.loaded);
        EXPECT_EQ(bundle.classCount, c.classes);
        EXPECT_EQ(olderRegistry.findClass(u"ImageChannel"), nullptr);
        EXPECT_EQ(olderRegistry.findClass(u"ImageChannelMixer"), nullptr);
    }

    // The shared registry was loaded at exactly 5.5.
    const auto* mixer = loader().findBundle(u"mixer");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->classCount, 2);
    EXPECT_TRUE(mixer->errors.isEmpty()) << mixer->errors.join(' ').toStdString();
    const auto* channel = registry().findClass(u"ImageChannel");
    const auto* channelMixer = registry().findClass(u"ImageChannelMixer");
    ASSERT_NE(channel, nullptr);
    ASSERT_NE(channelMixer, nullptr);
    // ImageChannel has no superclass, while the mixer inherits from a class of the other bundle.
    EXPECT_TRUE(channel->superclassName.isEmpty());
    EXPECT_EQ(channelMixer->superclassName, QStringLiteral("MPImageFilter"));
}

TEST(MixerEntry, EveryMemberTheProgramBindsIsFoundByItsDeclarationText)
{
    const fw::PluginRequirement requirement = mixerRequirement();
    // The count comes first because a requirement with no declarations would leave nothing to
    // check, and the empty problem list below would prove nothing.
    ASSERT_EQ(requirement.declarations.size(), 10);
    EXPECT_TRUE(fw::PluginBindingCheck(loader()).problems({requirement}).isEmpty())
        << fw::PluginBindingCheck(loader()).problems({requirement}).join('\n').toStdString();

    // Properties are read from the instance data, so the program binds no routine for them;
    // they must exist with their exact names (AlphaChannePicture included) and be read-only.
    const auto* channelMixer = registry().findClass(u"ImageChannelMixer");
    ASSERT_NE(channelMixer, nullptr);
    const char* const results[] = {"RedChannel",         "GreenChannel",      "BlueChannel",
                                   "AlphaChannel",       "RedChannelPicture", "GreenChannelPicture",
                                   "BlueChannelPicture", "AlphaChannePicture"};
    for (const char* name : results) {
        const auto* property = channelMixer->property(QString::fromUtf8(name));
        ASSERT_NE(property, nullptr) << name;
        // No setter means read-only. No getter means there is no routine to call, so the value has
        // to come from the instance data.
        EXPECT_EQ(property->setter, nullptr) << name;
        EXPECT_EQ(property->getter, nullptr) << name;
    }
    const auto* channel = registry().findClass(u"ImageChannel");
    ASSERT_NE(channel, nullptr);
    // Only the missing setter is checked for these two; whether they have a getter is left open.
    for (const auto name : {u"Width", u"Height"}) {
        ASSERT_NE(channel->property(name), nullptr);
        EXPECT_EQ(channel->property(name)->setter, nullptr);
    }
}

TEST(MixerEntry, DestroyingAMixerGivesUpEveryResultItHolds)
{
    const auto source = handleOf(patternPicture(4, 3));
    fw::PluginHandle::picture(source.get())->Mask(true);
    fw::PluginRef kept;
    {
        Mixer mixer;
        mixer.extract(source.get(), 255);
        // The result pointer is borrowed, so a reference of its own is needed for the picture to
        // outlast the mixer.
        kept = fw::PluginRef::retain(mixer.result("RedChannelPicture"));
        // Two references: the mixer's and this one. Without this check, the 1 expected below could
        // also mean that the mixer never held any.
        ASSERT_EQ(fw::PluginHandle::references(kept.get()), 2);
    }
    // The mixer's reference went with the end of the block, leaving the one in kept.
    EXPECT_EQ(fw::PluginHandle::references(kept.get()), 1);
    // The mixer must not hold on to its source either: the one reference left is the test's
    // handle.
    EXPECT_EQ(fw::PluginHandle::references(source.get()), 1);
    EXPECT_EQ(fw::PluginHandle::pixelLocks(source.get()), 0);
}
