#pragma once
// The framework services the mixer uses beyond the picture-access unit, each resolved by
// name the first time it is needed and kept. A service the framework lacks answers as its
// own failure would: no picture, no object, no data.

#include "EBitmap.h"

class MixerServices {
public:
    // A new opaque white picture at depth 32; NULL when it cannot be made.
    static QvObject* newPicture(int32_t width, int32_t height);
    // The picture's own mask with a reference for the caller, never a new one; NULL for none.
    static QvObject* mask(QvObject* picture);
    static void setMask(QvObject* picture, QvObject* mask);

    // A new zeroed UInt8 array of upperBound + 1 elements; NULL when it cannot be made.
    static QvObject* newByteArray(int32_t upperBound);
    // The array's bytes and their number; NULL and 0 for NULL or anything else.
    static uint8_t* byteArrayData(QvObject* array, int32_t* count);

    static QvObject* newInstance(const QvClassRef* classRef);
    // `self` of the object's part of the class; NULL when it is not of that class.
    static void* instanceData(QvObject* object, const QvClassRef* classRef);
};
