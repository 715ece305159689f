#pragma once
// A picture's pixels locked for the length of an operation and given back when it ends, on
// every path: each successful lock is matched by exactly one UnlockEPixels, a failed lock
// leaves nothing to give back. Part of the picture-access unit every bundle carries.
//
//     LockedPicture pixels;
//     if (!pixels.lock(picture)) { /* ErrorCode 2 */ }
//     ... pixels.bitmap().baseAddress + row * pixels.bitmap().rowBytes ...
//
// Several locks in one scope are given back in the reverse order of their declaration.

#include "EBitmap.h"

class LockedPicture {
public:
    LockedPicture() = default;
    ~LockedPicture() { UnlockEPixels(&m_bitmap); }
    LockedPicture(const LockedPicture&) = delete;
    LockedPicture& operator=(const LockedPicture&) = delete;

    // Locks the picture's pixels, giving back any lock held before. False, with nothing
    // locked, for NULL or anything whose pixels cannot be locked.
    bool lock(QvObject* picture)
    {
        UnlockEPixels(&m_bitmap);
        return LockEPixels(picture, &m_bitmap);
    }
    // Gives the lock back now instead of at the end of the scope; nothing when none is held.
    void unlock() { UnlockEPixels(&m_bitmap); }

    // The locked pixels; all zero, with no picture, while nothing is locked.
    const EBitmap& bitmap() const { return m_bitmap; }
    bool hasSizeOf(const LockedPicture& other) const
    {
        return m_bitmap.width == other.m_bitmap.width && m_bitmap.height == other.m_bitmap.height;
    }

private:
    EBitmap m_bitmap;
};
