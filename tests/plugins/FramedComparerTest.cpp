// The comparer bundle loaded from a private copy under a framework whose picture services a
// test controls: pictures of depths this framework cannot make, and new pictures refused.
// A copy of the file is its own library, with its own resolver, so the other tests' loaded
// comparer is not affected.

#include "ComparerCall.h"
#include "LoadedBundles.h"

#include "framework/plugins/PluginHandle.h"
#include "framework/plugins/PluginLoadSession.h"
#include "framework/plugins/PluginServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>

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
    if (name != nullptr && (std::strcmp(name, QV_SERVICE_PICTURE_NEW) == 0
                            || std::strcmp(name, QV_SERVICE_PICTURE_NEW_UNINITIALISED) == 0))
        return reinterpret_cast<QvFunction>(&newPictureOrNone);
    return fw::PluginServices::resolve(name);
}

// A registry with the real image-effects bundle and the comparer copy registered under the
// controlled framework.
class ControlledFramework {
public:
    ControlledFramework()
    {
        fw::PluginLoader loader(registry);
        loader.loadBundle(QDir(kPluginsFolder).filePath(QStringLiteral("imagefx.so")));
        const QString copy = QDir(m_dir.path()).filePath(QStringLiteral("comparer.so"));
        QFile::copy(QDir(kPluginsFolder).filePath(QStringLiteral("comparer.so")), copy);
        m_library = dlopen(QFile::encodeName(copy).constData(), RTLD_NOW | RTLD_LOCAL);
        if (m_library == nullptr)
            return;
        const auto entry =
            reinterpret_cast<QvPluginEntryFn>(dlsym(m_library, QV_PLUGIN_ENTRY_NAME));
        fw::PluginLoadSession session(registry, QStringLiteral("comparer"), 6.0);
        QvPluginHost host = *session.host();
        host.resolve = &controlledResolve;
        if (entry != nullptr)
            entry(&host);
    }
    // The library stays loaded: objects of its class may be released after this goes.

    fw::PluginRegistry registry;

private:
    QTemporaryDir m_dir;
    void* m_library = nullptr;
};

class FramedComparerTest : public ::testing::Test {
protected:
    static ControlledFramework& framework()
    {
        static ControlledFramework instance;
        return instance;
    }
    void SetUp() override
    {
        ASSERT_NE(framework().registry.findClass(u"ImageComparer"), nullptr);
        gReportedDepth = 0;
        gRefuseNewPictures = false;
    }
    void TearDown() override
    {
        gReportedDepth = 0;
        gRefuseNewPictures = false;
    }
};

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

} // namespace
