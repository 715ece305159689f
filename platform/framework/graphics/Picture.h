#pragma once
// A picture: a rectangle of pixels in memory, shared by std::shared_ptr among everyone who
// holds it and freed with the last holder.
//
// Memory layout (plug-ins read and write bits() directly, so this is a contract):
//   depth 32: 4 bytes per pixel, alpha, red, green, blue in that order (PixelLayout);
//   depth 24: 3 bytes per pixel, red, green, blue;
//   row y starts at bits() + y * rowBytes(). rowBytes() may exceed width × bytes per pixel
//   (24-bit rows are padded to a multiple of 4 bytes); the bytes past a row's last pixel are
//   not pixel data. At least kSpareBytes more follow the last row (also not pixel data), so
//   drawing code may write a few bytes past the last pixel and put them back.
// Pictures are opaque. The alpha byte of a 32-bit pixel is 255 in new pictures and plays no
// part in drawing; what hides pixels is the mask or the transparency setting (below).
//
// Threads: pictures are made, drawn into and freed on worker threads as well as on the main
// thread. Nothing here touches GUI-only Qt objects; a picture is not locked, so one thread
// at a time may change it, as with any value.

#include "framework/base/LiveObject.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/PixelBufferPool.h"

#include <QImage>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class QString;

namespace fw {

class Picture : public std::enable_shared_from_this<Picture> {
public:
    // What a new picture holds. Uninitialised is for callers that write every byte of every
    // pixel themselves and should not pay for whitening tens of megabytes first.
    enum class Content { White, Uninitialised };

    // Largest side and largest pixel memory of one picture. Beyond these a size comes from a
    // computation gone wrong rather than from a page.
    static constexpr int kMaxSide = 32767;
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 30;
    static constexpr std::size_t kSpareBytes = 16;

    // A new picture, opaque white unless asked otherwise. Depth 32 or 24. nullptr for any
    // other depth, for a side of zero or less or beyond kMaxSide, for more than kMaxBytes of
    // pixels, and when the memory cannot be had.
    static std::shared_ptr<Picture> create(int width, int height, int depth = 32,
                                           Content content = Content::White);
    static bool isSupportedDepth(int depth);

    // A 32-bit picture of the image's pixels. An image with partly or fully transparent
    // pixels gets a mask made from its alpha (so it draws and displays as it looked).
    // nullptr for a null image or when memory is short.
    static std::shared_ptr<Picture> fromQImage(const QImage& image);

    // Reads an image file by its content, whatever its name says (the program's resources
    // keep their historic extensions). nullptr when the file is missing, unreadable or holds
    // no image Qt can decode.
    static std::shared_ptr<Picture> open(const QString& path);

    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int depth() const { return m_depth; }
    int bytesPerPixel() const;
    int rowBytes() const { return m_rowBytes; }
    std::uint8_t* bits() { return m_buffer.data.get(); }
    const std::uint8_t* bits() const { return m_buffer.data.get(); }
    // Bytes at bits(): the rows and at least kSpareBytes after them.
    std::size_t bufferBytes() const { return m_buffer.capacity; }

    // The colour of one pixel; black outside the picture.
    Color pixel(int x, int y) const;

    // The mask: a picture whose pixels say how much of this picture's pixel at the same row
    // and column shows when the picture is drawn or displayed. Black shows it, white hides
    // it, grey shows it partly: opacity = 255 − (red + green + blue) / 3 of the mask pixel.
    // A mask smaller than the picture leaves the pixels beyond it fully shown; its own mask
    // plays no part. Mask(true) makes an all-black (all-showing) 32-bit mask of the
    // picture's size on first use, Mask(false) only answers (nullptr when there is none).
    // The mask is shared, not copied: drawing into it changes this picture's look.
    std::shared_ptr<Picture> Mask(bool create = true);
    void setMask(std::shared_ptr<Picture> mask);

    // Transparency mode: 0 draws every pixel; 1 leaves pure white pixels (255, 255, 255) out,
    // on top of what the mask hides. Other values act as 0.
    int Transparent() const { return m_transparent; }
    void setTransparent(int mode) { m_transparent = mode; }

    // True when every pixel draws fully: no mask and no transparency.
    bool isOpaque() const;
    // How much of the pixel shows when the picture is drawn: 255 fully, 0 not at all.
    std::uint8_t opacityAt(int x, int y) const;

    // Passes the red, green and blue of every pixel through one table (darker or lighter
    // copies of a picture). The mask is not changed.
    void transformRGB(const std::array<std::uint8_t, 256>& table);

    // A new picture with the same size, depth and pixels, sharing this one's mask and taking
    // its transparency. nullptr when memory is short.
    std::shared_ptr<Picture> copy() const;

    // Draws into this picture. The same object on every call, so its colour setting stays.
    Graphics& graphics() { return m_graphics; }

    // The pixels for display: Format_RGB32 for an opaque picture, else Format_ARGB32 (not
    // premultiplied) with the mask and the transparency in the alpha.
    QImage toQImage() const;

private:
    Picture(int width, int height, int depth, int rowBytes, PixelBufferPool::Buffer buffer);

    const std::uint8_t* pixelAddress(int x, int y) const;

    const int m_width;
    const int m_height;
    const int m_depth;
    const int m_rowBytes;
    PixelBufferPool::Buffer m_buffer;
    std::shared_ptr<Picture> m_mask;
    int m_transparent = 0;
    Graphics m_graphics;
    // Lists the picture among the live objects; its holders are the shared_ptrs to it.
    LiveObject m_liveObject{QStringLiteral("Picture"),
                            [this] { return weak_from_this().use_count(); }};
};

} // namespace fw
