// The comparer and image-effects bundles loaded from private copies under a framework whose
// picture services a test controls: pictures of depths this framework cannot make, and new
// pictures refused. A copy of a bundle's file is its own library, with its own resolver, so
// the bundles the other tests load are not affected.

#include "ComparerCall.h"
#include "LoadedBundles.h"
#include "framework/plugins/PluginHandle.h"
#include "framework/plugins/PluginLoadSession.h"
#include "framework/plugins/PluginObject.h"
#include "framework/plugins/PluginServices.h"
#include "imagefx/ImageFilterAPI.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace pluginstest;

namespace {

// What the framework under test reports instead of a picture's real depth; 0: the real one.
int gReportedDepth = 0;
bool gRefuseNewPictures = false;

int lockReportingDepth(QvObject* picture, QvPixelLock* lock)
{
    const auto real = reinterpret_cast<QvPictureLockPixelsFn>(
        fw::PluginServices::resolve(QV_SERVICE_PICTURE_LOCK_PIXELS));
    const int locked = real(picture, lock);
    if (locked != 0 && gReportedDepth != 0)
        lock->depth = gReportedDepth;
    return locked;
}

QvObject* newPictureOrNone(int32_t width, int32_t height, int32_t depth)
{
    if (gRefuseNewPictures)
        return nullptr;
    const auto real = reinterpret_cast<QvPictureNewFn>(
        fw::PluginServices::resolve(QV_SERVICE_PICTURE_NEW_UNINITIALISED));
    return real(width, height, depth);
}

QvFunction controlledResolve(const char* name)
{
    if (name != nullptr && std::strcmp(name, QV_SERVICE_PICTURE_LOCK_PIXELS) == 0)
        return reinterpret_cast<QvFunction>(&lockReportingDepth);
    if (name != nullptr
        && (std::strcmp(name, QV_SERVICE_PICTURE_NEW) == 0
            || std::strcmp(name, QV_SERVICE_PICTURE_NEW_UNINITIALISED) == 0))
        return reinterpret_cast<QvFunction>(&newPictureOrNone);
    return fw::PluginServices::resolve(name);
}

// A registry with copies of the image-effects and comparer bundles registered under the
// controlled framework.
class ControlledFramework {
public:
    ControlledFramework()
    {
        // The effects first: they register the comparer's base class.
        loadCopy(QStringLiteral("imagefx"));
        loadCopy(QStringLiteral("comparer"));
    }

    fw::PluginRegistry registry;

private:
    // The libraries stay loaded: objects of their classes may be released after this goes.
    void loadCopy(const QString& bundle)
    {
        const QString file = bundle + QStringLiteral(".so");
        const QString copy = QDir(m_dir.path()).filePath(file);
        QFile::copy(QDir(kPluginsFolder).filePath(file), copy);
        void* library = dlopen(QFile::encodeName(copy).constData(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return;
        const auto entry = reinterpret_cast<QvPluginEntryFn>(dlsym(library, QV_PLUGIN_ENTRY_NAME));
        fw::PluginLoadSession session(registry, bundle, 6.0);
        QvPluginHost host = *session.host();
        host.resolve = &controlledResolve;
        if (entry != nullptr)
            entry(&host);
    }

    QTemporaryDir m_dir;
};

class FramedBundles : public ::testing::Test {
protected:
    static ControlledFramework& framework()
    {
        static ControlledFramework instance;
        return instance;
    }
    void SetUp() override
    {
        for (const char16_t* name :
             {u"GrayscaleEffect", u"BlendEffect", u"InvertEffect", u"ImageComparer"})
            ASSERT_NE(framework().registry.findClass(name), nullptr);
        gReportedDepth = 0;
        gRefuseNewPictures = false;
    }
    void TearDown() override
    {
        gReportedDepth = 0;
        gRefuseNewPictures = false;
    }
};

using FramedComparerTest = FramedBundles;
using FramedEffectsTest = FramedBundles;

TEST_F(FramedComparerTest, TwoSixteenBitPicturesAreAnUnsupportedDepth)
{
    ComparerCall comparer(framework().registry);
    const auto p1 = newPicture(4, 4, 32);
    const auto p2 = newPicture(4, 4, 32, 1, 1, 1);
    gReportedDepth = 16;
    const CompareOutcome outcome = comparer.compare(p1, p2, 0xFF0000, 0);
    EXPECT_FALSE(outcome.picture);
    EXPECT_EQ(outcome.difference, -1);
    EXPECT_EQ(outcome.changedPixelCount, CompareOutcome::kUnwritten);
    EXPECT_EQ(comparer.errorCode(), 2);

    ComparerCall boolean(framework().registry);
    EXPECT_FALSE(boolean.differs(p1, p2));
    EXPECT_EQ(boolean.errorCode(), 2);
    EXPECT_EQ(fw::PluginHandle::pixelLocks(p1.get()), 0);
    EXPECT_EQ(fw::PluginHandle::pixelLocks(p2.get()), 0);
}

// The result picture is the one thing the comparison cannot do without: when the framework
// cannot make it, the call fails instead of writing through nothing.
TEST_F(FramedComparerTest, AResultPictureThatCannotBeMadeFailsWithErrorCode3)
{
    ComparerCall comparer(framework().registry);
    const auto p1 = newPicture(4, 4, 32);
    const auto p2 = newPicture(4, 4, 32, 1, 1, 1);
    gRefuseNewPictures = true;
    const CompareOutcome outcome = comparer.compare(p1, p2, 0xFF0000, 0);
    EXPECT_FALSE(outcome.picture);
    EXPECT_EQ(outcome.difference, -1);
    EXPECT_EQ(outcome.changedPixelCount, CompareOutcome::kUnwritten);
    EXPECT_EQ(comparer.errorCode(), 3);
    EXPECT_EQ(fw::PluginHandle::pixelLocks(p1.get()), 0);
    EXPECT_EQ(fw::PluginHandle::pixelLocks(p2.get()), 0);

    gRefuseNewPictures = false;
    EXPECT_EQ(comparer.compare(p1, p2, 0xFF0000, 0).changedPixelCount, 16);
}

// ---- Effects --------------------------------------------------------------------------------

enum class Effect { Grey, Blend, Invert, CopyAt32Bits };

struct EffectOutcome {
    fw::PluginRef picture; // none from Invert, which works in place
    std::int32_t errorCode = 0;
};

// One call of an effect on a fresh object, as the render threads make it: grey type 2, blend
// mode 1 at half opacity, invert in place, and service 3 of the base class.
EffectOutcome apply(const fw::PluginRegistry& registry, Effect effect, const fw::PluginRef& source,
                    const fw::PluginRef& fill)
{
    static const QString kClasses[] = {
        QStringLiteral("GrayscaleEffect"), QStringLiteral("BlendEffect"),
        QStringLiteral("InvertEffect"), QStringLiteral("MPImageFilter")};
    const auto object =
        fw::PluginHandle::wrapObject(registry.createInstance(kClasses[static_cast<int>(effect)]));
    const fw::PluginObject& self = *fw::PluginHandle::object(object.get());
    QvObject* const none = nullptr;
    EffectOutcome outcome;
    switch (effect) {
    case Effect::Grey:
        outcome.picture = fw::PluginRef::adopt(self.call<QvObject*>(
            registry.bindMember(QStringLiteral("GrayscaleEffect.Apply(source as Picture,"
                                               "grayscaleTypeValue as Integer,mask as Picture) "
                                               "as Picture")),
            source.get(), std::int32_t{2}, none));
        break;
    case Effect::Blend:
        self.setProperty<std::int32_t>(u"BlendMode", 1);
        outcome.picture = fw::PluginRef::adopt(self.call<QvObject*>(
            registry.bindMember(QStringLiteral(
                "BlendEffect.Apply(source as Picture, fillPicture as Picture,opacity as "
                "Double,fillMask as Picture,location as Point,size as Point) as Picture")),
            source.get(), fill.get(), 0.5, none, none, none));
        break;
    case Effect::Invert:
        self.call<void>(registry.bindMember(QStringLiteral(
                            "InvertEffect.ApplyInPlace(source as Picture,mask as Picture)")),
                        source.get(), none);
        break;
    case Effect::CopyAt32Bits: {
        const auto* base = static_cast<const FilterBaseRecord*>(self.data(u"MPImageFilter"));
        const auto copy = reinterpret_cast<FilterCopyAtDepthFn>(
            base->serviceLookup(FILTER_SERVICE_COPY_AT_DEPTH));
        outcome.picture = fw::PluginRef::adopt(copy(source.get(), 32));
        break;
    }
    }
    outcome.errorCode = self.property<std::int32_t>(u"ErrorCode");
    return outcome;
}

// Every pixel lock an effect takes is given back, whichever step fails after it: a depth the
// effect cannot read, a fill that is no picture after the source is locked, or a result
// picture the framework cannot make. The same call under the plain framework then does its
// work (unless its fill is no picture) and gives its locks back too, the result's included.
TEST_F(FramedEffectsTest, EveryEffectGivesBackEveryPixelLockOnEveryPath)
{
    const struct {
        const char* name;
        Effect effect;
        int reportedDepth;
        bool refuseNewPictures;
        bool fillIsNoPicture;
        std::int32_t errorCode; // service 3 has none: it answers NULL
        bool madeAPicture;      // once the framework is plain again
    } cases[] = {
        {"grey, 16 bits", Effect::Grey, 16, false, false, 2, true},
        {"grey, no result", Effect::Grey, 0, true, false, 3, true},
        {"blend, 16 bits", Effect::Blend, 16, false, false, 2, true},
        {"blend, fill no picture", Effect::Blend, 0, false, true, 2, false},
        {"blend, no result", Effect::Blend, 0, true, false, 3, true},
        {"invert, 16 bits", Effect::Invert, 16, false, false, 2, false},
        {"copy, 16 bits", Effect::CopyAt32Bits, 16, false, false, 0, true},
        {"copy, no result", Effect::CopyAt32Bits, 0, true, false, 0, true},
    };
    const auto noPicture = fw::PluginHandle::wrapObject(
        framework().registry.createInstance(QStringLiteral("IProgressHandler")));
    for (const auto& c : cases) {
        const auto source = newPicture(4, 4, 32, 10, 20, 30);
        const auto fill = c.fillIsNoPicture ? noPicture : newPicture(4, 4, 24, 1, 2, 3);
        gReportedDepth = c.reportedDepth;
        gRefuseNewPictures = c.refuseNewPictures;
        const EffectOutcome failed = apply(framework().registry, c.effect, source, fill);
        gReportedDepth = 0;
        gRefuseNewPictures = false;
        EXPECT_FALSE(failed.picture) << c.name;
        EXPECT_EQ(failed.errorCode, c.errorCode) << c.name;
        EXPECT_EQ(fw::PluginHandle::pixelLocks(source.get()), 0) << c.name;
        EXPECT_EQ(fw::PluginHandle::pixelLocks(fill.get()), 0) << c.name;
        if (c.effect == Effect::Invert) {
            EXPECT_EQ(rgbAt(*pictureOf(source), 3, 3), (Rgb{10, 20, 30})) << c.name;
        }

        const EffectOutcome done = apply(framework().registry, c.effect, source, fill);
        EXPECT_EQ(static_cast<bool>(done.picture), c.madeAPicture) << c.name;
        EXPECT_EQ(fw::PluginHandle::pixelLocks(source.get()), 0) << c.name;
        EXPECT_EQ(fw::PluginHandle::pixelLocks(fill.get()), 0) << c.name;
        EXPECT_EQ(fw::PluginHandle::pixelLocks(done.picture.get()), 0) << c.name;
        if (c.effect == Effect::Invert) {
            EXPECT_EQ(rgbAt(*pictureOf(source), 3, 3), (Rgb{245, 235, 225})) << c.name;
        }
    }
}

} // namespace
