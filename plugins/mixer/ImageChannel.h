#pragma once
// ImageChannel: one colour channel of a picture, a width, a height and one byte per pixel
// (index = row × width + column), kept in a UInt8 array that the program can reach and
// change through GetData.

#include "EBitmap.h"

// The instance data. Width and Height are read-only properties read straight from here.
struct ImageChannelData {
    int32_t width;
    int32_t height;
    QvObject* data; // the UInt8 array; NULL before Constructor and for a refused size
};

// The class as the framework registered it, looked up by the entry; the mixer makes its
// channel objects from it.
extern const QvClassRef* ImageChannelRef;

namespace ImageChannel {

const QvClassDefinition& classDefinition();

// "Constructor(width as Integer,height as Integer)". A side of 0 or less becomes 1. A size
// whose width × height exceeds an Integer, or whose array cannot be made, leaves the channel
// empty: Width and Height 0 and no data, which no operation takes for a channel.
void Constructor(void* self, int32_t width, int32_t height);
// "GetData() as UInt8()": the channel's own array (not a copy), a reference for the caller.
QvObject* ImageChannel_DataGetter(void* self);
void Destructor(void* self);

// The bytes of a channel object as an operation uses them.
struct Bytes {
    int32_t width = 0;
    int32_t height = 0;
    uint8_t* data = nullptr;
};
// False unless `channel` is an ImageChannel whose array holds exactly width × height bytes
// (the program may have resized it through GetData).
bool bytesOf(QvObject* channel, Bytes* bytes);

// A new channel of the size with its Constructor run, a reference for the caller; NULL when
// the object or its array cannot be made.
QvObject* create(int32_t width, int32_t height);

} // namespace ImageChannel
