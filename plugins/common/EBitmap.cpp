/*
 * Connects a bundle to the framework's services and wraps its pixel locks. StartBundle has to run
 * first: it stores the resolver and fills the shared function pointers, which the lock and unlock
 * routines then use without resolving anything themselves.
 */
#include "EBitmap.h"

QvFunction (*gResolver)(const char* serviceName) = nullptr;
QvObjectRefFn ELockObject = nullptr;
QvObjectRefFn EUnlockObject = nullptr;

namespace {

QvPictureLockPixelsFn gLockPixels = nullptr;
QvPictureUnlockPixelsFn gUnlockPixels = nullptr;

// Stands in for retain and release when the framework lacks them, so a call through
// ELockObject or EUnlockObject never jumps to nowhere.
void NoObjectService(QvObject*) {}

} // namespace

QvFunction HCallResolver(const char* serviceName)
{
    return gResolver != nullptr ? gResolver(serviceName) : nullptr;
}

void LoadCommonEntryPoints(QvFunction (*resolver)(const char* serviceName))
{
    gResolver = resolver;
    // The resolver must be stored before this, since HCallService reads it from gResolver and
    // would otherwise yield null.
    ELockObject = HCallService<QvObjectRefFn>(QV_SERVICE_OBJECT_RETAIN);
    EUnlockObject = HCallService<QvObjectRefFn>(QV_SERVICE_OBJECT_RELEASE);
    if (ELockObject == nullptr)
        ELockObject = &NoObjectService;
    if (EUnlockObject == nullptr)
        EUnlockObject = &NoObjectService;
    // These two may stay null, unlike the pair above; the lock and unlock routines test them
    // before each call.
    gLockPixels = HCallService<QvPictureLockPixelsFn>(QV_SERVICE_PICTURE_LOCK_PIXELS);
    gUnlockPixels = HCallService<QvPictureUnlockPixelsFn>(QV_SERVICE_PICTURE_UNLOCK_PIXELS);
}

QvRegisterClassFn StartBundle(const QvPluginHost* host)
{
    // The oldest framework whose services and class records the bundles are written against.
    constexpr double kOldestFramework = 5.5;
    if (host == nullptr || host->frameworkVersion < kOldestFramework)
        return nullptr;
    LoadCommonEntryPoints(host->resolve);
    return HCallService<QvRegisterClassFn>(QV_SERVICE_REGISTER_CLASS);
}

bool LockEPixels(QvObject* picture, EBitmap* bitmap)
{
    if (bitmap == nullptr)
        return false;
    *bitmap = EBitmap{};
    QvPixelLock lock{};
    // The bitmap was cleared above, so a failure here leaves its picture null and a later
    // UnlockEPixels does nothing. Clearing also forgets a lock still held, so unlock before
    // reusing a bitmap.
    if (picture == nullptr || gLockPixels == nullptr || gLockPixels(picture, &lock) == 0)
        return false;
    bitmap->picture = picture;
    bitmap->width = lock.width;
    bitmap->height = lock.height;
    bitmap->depth = lock.depth;
    bitmap->rowBytes = lock.rowBytes;
    bitmap->baseAddress = lock.baseAddress;
    return true;
}

void UnlockEPixels(EBitmap* bitmap)
{
    // A non-null picture is the mark of a held lock, and the reset below makes a second unlock
    // harmless.
    if (bitmap == nullptr || bitmap->picture == nullptr)
        return;
    if (gUnlockPixels != nullptr)
        gUnlockPixels(bitmap->picture);
    *bitmap = EBitmap{};
}
