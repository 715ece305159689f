// The services through which bundles handle pictures, objects and arrays: reference counts,
// pixel locks, masks, classes by name and instance data.

#include "TestBundles.h"
#include "framework/plugins/PluginHandle.h"
#include "framework/plugins/PluginLoadSession.h"
#include "framework/plugins/PluginLoader.h"
#include "framework/plugins/PluginRef.h"
#include "framework/plugins/PluginRegistry.h"
#include "framework/plugins/PluginServices.h"

#include <array>
#include <gtest/gtest.h>

namespace {

// Looks a service up by name and casts it to the function type the caller names. Nothing checks
// that the two belong together, so the type must be the one declared for that service; an unknown
// name gives null.
template <class Routine>
Routine service(const char* name)
{
    return reinterpret_cast<Routine>(fw::PluginServices::resolve(name));
}

TEST(PluginPictureServices, NewPicturesLocksAndUnlocks)
{
    const auto newPicture = service<QvPictureNewFn>(QV_SERVICE_PICTURE_NEW);
    const auto lock = service<QvPictureLockPixelsFn>(QV_SERVICE_PICTURE_LOCK_PIXELS);
    const auto unlock = service<QvPictureUnlockPixelsFn>(QV_SERVICE_PICTURE_UNLOCK_PIXELS);
    // The new picture arrives with one reference that belongs to the caller; adopt takes it over
    // without adding another, which is why the count is back at 1 after the unlock.
    const auto picture = fw::PluginRef::adopt(newPicture(5, 3, 24));
    ASSERT_TRUE(picture);
    EXPECT_EQ(fw::PluginHandle::picture(picture.get())->bits()[0], 255) << "new pictures are white";

    QvPixelLock pixels{};
    ASSERT_EQ(lock(picture.get(), &pixels), 1);
    EXPECT_EQ(pixels.width, 5);
    EXPECT_EQ(pixels.height, 3);
    EXPECT_EQ(pixels.depth, 24);
    // Five pixels of 3 bytes make 15 bytes, and the row is padded to 16. Code that walks the rows
    // must step by this value and not by width times 3.
    EXPECT_EQ(pixels.rowBytes, 16);
    EXPECT_EQ(pixels.baseAddress, fw::PluginHandle::picture(picture.get())->bits());
    EXPECT_EQ(fw::PluginHandle::pixelLocks(picture.get()), 1);
    EXPECT_EQ(fw::PluginHandle::references(picture.get()), 2) << "a lock keeps the picture";
    unlock(picture.get());
    unlock(picture.get()); // no lock left: must not drop the owner's reference
    EXPECT_EQ(fw::PluginHandle::pixelLocks(picture.get()), 0);
    EXPECT_EQ(fw::PluginHandle::references(picture.get()), 1);

    // Zero and negative widths, a depth of 16 and a width of 40000 are refused with null instead
    // of a smaller or adjusted picture.
    for (const auto& bad :
         {std::array<int32_t, 3>{0, 3, 32}, {3, 3, 16}, {-1, 3, 24}, {40000, 3, 32}})
        EXPECT_EQ(newPicture(bad[0], bad[1], bad[2]), nullptr);
    const auto array = fw::PluginHandle::newByteArray(4);
    // A handle that is no picture cannot be locked. The failed call also clears the lock record,
    // which still held the address from the successful lock above.
    EXPECT_EQ(lock(array.get(), &pixels), 0);
    EXPECT_EQ(pixels.baseAddress, nullptr);
    EXPECT_EQ(lock(nullptr, &pixels), 0);
}

TEST(PluginPictureServices, MaskIsTheSameObjectNotACopy)
{
    const auto getMask = service<QvPictureMaskFn>(QV_SERVICE_PICTURE_MASK);
    const auto setMask = service<QvPictureSetMaskFn>(QV_SERVICE_PICTURE_SET_MASK);
    const auto picture = fw::PluginHandle::wrapPicture(fw::Picture::create(4, 4, 32));
    // The second argument asks for a mask to be created when there is none; with 0 a picture
    // without a mask answers null.
    EXPECT_EQ(getMask(picture.get(), 0), nullptr);
    const auto mask = fw::PluginHandle::wrapPicture(fw::Picture::create(4, 4, 32));
    setMask(picture.get(), mask.get());
    // The returned handle carries a reference of its own, so it is adopted like a new object.
    // Comparing the pictures behind the handles shows that they share one set of pixels.
    const auto got = fw::PluginRef::adopt(getMask(picture.get(), 0));
    EXPECT_EQ(fw::PluginHandle::picture(got.get()), fw::PluginHandle::picture(mask.get()));
    // Setting null takes the mask away, and the create flag below then makes a new one as wide as
    // the picture.
    setMask(picture.get(), nullptr);
    EXPECT_EQ(getMask(picture.get(), 0), nullptr);
    const auto made = fw::PluginRef::adopt(getMask(picture.get(), 1));
    ASSERT_TRUE(made);
    EXPECT_EQ(fw::PluginHandle::picture(made.get())->width(), 4);
}

TEST(PluginObjectServices, ArraysCountTheirElements)
{
    const auto newArray = service<QvArrayNewFn>(QV_SERVICE_ARRAY_NEW);
    const auto data = service<QvArrayUInt8DataFn>(QV_SERVICE_ARRAY_UINT8_DATA);
    // The second argument is the last index and not the length: 9 gives ten elements, -1 gives an
    // empty array and -2 is refused.
    const auto array = fw::PluginRef::adopt(newArray(QV_ARRAY_UINT8, 9));
    int32_t count = -1;
    uint8_t* bytes = data(array.get(), &count);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(bytes[9], 0);
    // The count is read from the array at each call, so it follows a resize. A pointer fetched
    // earlier should be fetched again as well, because resizing may move the bytes.
    fw::PluginHandle::byteArray(array.get())->resize(3);
    data(array.get(), &count);
    EXPECT_EQ(count, 3);
    const auto empty = fw::PluginRef::adopt(newArray(QV_ARRAY_UINT8, -1));
    data(empty.get(), &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(newArray(QV_ARRAY_UINT8, -2), nullptr);
    EXPECT_EQ(newArray(99, 3), nullptr);
    EXPECT_EQ(data(nullptr, &count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST(PluginObjectServices, ClassesByNameMakeObjectsWhoseLastReleaseDestroysThem)
{
    fw::PluginRegistry registry;
    fw::PluginLoader loader(registry);
    loader.loadBundle(testbundles::kSample);
    // Supplies the host record through which the class lookup finds this registry; the bundle
    // itself was already loaded by the loader above.
    fw::PluginLoadSession session(registry, QStringLiteral("test"), 6.0);
    const auto byName = service<QvClassByNameFn>(QV_SERVICE_CLASS_BY_NAME);
    const auto newInstance = service<QvNewInstanceFn>(QV_SERVICE_CLASS_NEW_INSTANCE);
    const auto instanceData = service<QvInstanceDataFn>(QV_SERVICE_OBJECT_INSTANCE_DATA);
    const auto retain = service<QvObjectRefFn>(QV_SERVICE_OBJECT_RETAIN);
    const auto release = service<QvObjectRefFn>(QV_SERVICE_OBJECT_RELEASE);

    const QvClassRef* adder = byName(session.host(), "SampleAdder");
    const QvClassRef* filter = byName(session.host(), "SampleFilter");
    ASSERT_NE(adder, nullptr);
    EXPECT_EQ(byName(session.host(), "NoSuchClass"), nullptr);
    const fw::PluginMember live =
        registry.bindMember(QStringLiteral("SampleFilter.LiveObjects() as Integer"));

    QvObject* object = newInstance(adder);
    ASSERT_NE(object, nullptr);
    // Borrowed from the handle, so it must not be used once the last reference is released below.
    fw::PluginObject* plugin = fw::PluginHandle::object(object);
    EXPECT_EQ(instanceData(object, adder), plugin->data());
    // One object holds a part for each class of its chain, and the class reference selects the
    // part. The adder's own part is also what data() returns without a name.
    EXPECT_EQ(instanceData(object, filter), plugin->data(u"SampleFilter"));
    EXPECT_EQ(plugin->call<int32_t>(live), 1);
    retain(object);
    release(object);
    // Creation gives one reference, retain makes two and the first release brings it back to one,
    // so the object is still alive here.
    EXPECT_EQ(fw::PluginHandle::references(object), 1);
    release(object); // the last reference: destructors run

    const auto other = fw::PluginRef::adopt(newInstance(filter));
    // Counts the new filter alone: had the adder's destructors not run, the answer would be 2.
    EXPECT_EQ(fw::PluginHandle::object(other.get())->call<int32_t>(live), 1);
    EXPECT_EQ(instanceData(other.get(), adder), nullptr) << "a filter is no adder";
    const auto picture = fw::PluginHandle::wrapPicture(fw::Picture::create(1, 1));
    // A picture is a valid handle but no plug-in instance, so it has no data for a class.
    EXPECT_EQ(instanceData(picture.get(), filter), nullptr);
}

} // namespace
