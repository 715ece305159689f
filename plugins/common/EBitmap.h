#pragma once
// The picture-access unit every bundle of ours carries (compiled into each; it includes only
// the plug-in interface). It keeps the framework's resolver, resolves services by name, and
// locks pictures into an EBitmap for direct pixel access.
//
//     EBitmap bitmap;
//     if (!LockEPixels(picture, &bitmap)) { /* ErrorCode 2 */ }
//     ... bitmap.baseAddress + row * bitmap.rowBytes ...
//     UnlockEPixels(&bitmap);
//
// Bundle code holds its locks in a LockedPicture (LockedPicture.h), which gives each back on
// every path.

#include "framework/plugins/PluginAPI.h"

// A locked picture. Width, height and depth as the framework describes the picture; rows
// lie rowBytes apart from baseAddress on.
struct EBitmap {
    QvObject* picture = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0; // bits per pixel: 24 or 32
    int32_t rowBytes = 0;
    uint8_t* baseAddress = nullptr;
};

// The framework's resolver, kept by the bundle's entry for the life of the process.
extern QvFunction (*gResolver)(const char* serviceName);

// The framework's object retain and release (LoadCommonEntryPoints fills them, with
// routines that do nothing when the framework lacks them); both ignore NULL. Every field of an object that holds an object reference goes through them.
extern QvObjectRefFn ELockObject;
extern QvObjectRefFn EUnlockObject;

// The service of that name, or NULL when there is no resolver or the framework lacks it.
QvFunction HCallResolver(const char* serviceName);

// HCallResolver cast to the service's routine type.
template <class Routine>
Routine HCallService(const char* serviceName)
{
    return reinterpret_cast<Routine>(HCallResolver(serviceName));
}

// Keeps the resolver and resolves what every bundle needs at once (ELockObject,
// EUnlockObject and the pixel locks), so no part of a bundle resolves a service first on a
// worker thread. Called by the entry before any class is registered.
void LoadCommonEntryPoints(QvFunction (*resolver)(const char* serviceName));

// The start of every bundle's entry: a bundle registers nothing on a framework older than
// 5.5 (or without a host record). Otherwise loads the common entry points and returns the
// framework's class-registration service, or NULL when the framework has none.
QvRegisterClassFn StartBundle(const QvPluginHost* host);

// Locks the picture's pixels into *bitmap. False, with nothing locked and *bitmap left with
// no picture, for NULL, an object that is no picture, or when the framework has no lock.
bool LockEPixels(QvObject* picture, EBitmap* bitmap);

// Gives the lock back; a bitmap that holds no lock is left alone. Afterwards it holds none.
void UnlockEPixels(EBitmap* bitmap);
