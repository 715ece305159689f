#pragma once
// A picture's pixels locked for the length of an operation and given back when it ends, on
// every path.

#include "EBitmap.h"

class LockedPicture {
public:
    LockedPicture() = default;
    ~LockedPicture() { UnlockEPixels(&m_bitmap); }
    LockedPicture(const LockedPicture&) = delete;
    LockedPicture& operator=(const LockedPicture&) = delete;

    // False, with nothing locked, for NULL or anything whose pixels cannot be locked.
    bool lock(QvObject* picture) { return LockEPixels(picture, &m_bitmap); }
    void unlock() { UnlockEPixels(&m_bitmap); }

    const EBitmap& bitmap() const { return m_bitmap; }
    bool hasSizeOf(const LockedPicture& other) const
    {
        return m_bitmap.width == other.m_bitmap.width && m_bitmap.height == other.m_bitmap.height;
    }

private:
    EBitmap m_bitmap;
};
