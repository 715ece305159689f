/*
 * Gives bundles pictures as handles, with direct access to their pixels and masks. A bundle pairs
 * each lockPixels that returned 1 with one unlockPixels; the two share the handle's pixelLocks
 * count, and each counted lock owns one reference to the handle. A handle that holds no picture
 * yields 0 or nullptr, or the call does nothing.
 */
#include "framework/plugins/PluginPictureServices.h"

#include "framework/plugins/PluginHandle.h"
#include "framework/plugins/PluginRef.h"

namespace fw {
namespace {

QvObject* makePicture(int32_t width, int32_t height, int32_t depth, Picture::Content content)
{
    try {
        return PluginHandle::wrapPicture(Picture::create(width, height, depth, content)).detach();
    } catch (...) {
        return nullptr;
    }
}

} // namespace

QvObject* PluginPictureServices::newPicture(int32_t width, int32_t height, int32_t depth) noexcept
{
    return makePicture(width, height, depth, Picture::Content::White);
}

QvObject* PluginPictureServices::newUninitialisedPicture(int32_t width, int32_t height,
                                                         int32_t depth) noexcept
{
    return makePicture(width, height, depth, Picture::Content::Uninitialised);
}

int PluginPictureServices::lockPixels(QvObject* picture, QvPixelLock* lock) noexcept
{
    if (lock == nullptr)
        return 0;
    *lock = QvPixelLock{};
    const auto target = PluginHandle::picture(picture);
    if (!target)
        return 0;
    // The lock's own reference keeps the handle alive while the bundle uses baseAddress, even if
    // the bundle releases its other references before it unlocks.
    PluginHandle::retain(picture);
    picture->pixelLocks.fetch_add(1, std::memory_order_relaxed);
    lock->width = target->width();
    lock->height = target->height();
    lock->depth = target->depth();
    lock->rowBytes = target->rowBytes();
    lock->baseAddress = target->bits();
    return 1;
}

void PluginPictureServices::unlockPixels(QvObject* picture) noexcept
{
    // Only a lock that was taken can be given back; anything else would drop a reference
    // that belongs to someone else.
    if (!PluginHandle::picture(picture))
        return;
    int locks = picture->pixelLocks.load(std::memory_order_relaxed);
    while (locks > 0) {
        // A failed exchange reloads `locks`, so the loop tests the current count again. When two
        // threads unlock a picture locked once, one takes the count from 1 to 0 and releases; the
        // other then reads 0 and leaves without touching the references.
        if (picture->pixelLocks.compare_exchange_weak(locks, locks - 1)) {
            PluginHandle::release(picture);
            return;
        }
    }
}

QvObject* PluginPictureServices::mask(QvObject* picture, int32_t create) noexcept
{
    const auto target = PluginHandle::picture(picture);
    if (!target)
        return nullptr;
    try {
        return PluginHandle::wrapPicture(target->Mask(create != 0)).detach();
    } catch (...) {
        return nullptr;
    }
}

void PluginPictureServices::setMask(QvObject* picture, QvObject* mask) noexcept
{
    const auto target = PluginHandle::picture(picture);
    if (target)
        target->setMask(PluginHandle::picture(mask));
}

} // namespace fw
