/*
 * Builds a new 32-bit picture from separate colour sources, taking either byte arrays or whole
 * pictures. Each path fills in missing colours, checks the inputs, makes and locks the output, and
 * hands base addresses and row strides to MixerParts::run, which writes the pixels. MixerRef owns
 * the new pictures and LockedPicture the pixel locks, so an early return gives both back; only
 * detach lets a finished picture out to the caller.
 */
#include "mixer/ChannelCombiner.h"

#include "LockedPicture.h"
#include "mixer/ChannelSubstitution.h"
#include "mixer/ImageChannel.h"
#include "mixer/MixerParts.h"
#include "mixer/MixerRef.h"
#include "mixer/MixerServices.h"

namespace ChannelCombiner {
namespace {

QvObject* fail(FilterBaseRecord* base, int32_t errorCode)
{
    base->errorCode = errorCode;
    return nullptr;
}

bool sameSize(const ImageChannel::Bytes& a, const ImageChannel::Bytes& b)
{
    return a.width == b.width && a.height == b.height;
}

} // namespace

QvObject* fromChannels(FilterBaseRecord* base, QvObject* red, QvObject* green, QvObject* blue,
                       QvObject* alpha)
{
    // Changes only this function's own parameters. With only green given, all three now point at
    // green, so the checks below need no NULL test for a colour.
    if (!ChannelSubstitution<QvObject>::fill(red, green, blue))
        return fail(base, FILTER_ERROR_ARGUMENT);

    ImageChannel::Bytes r, g, b, a;
    // Without an alpha channel `a` keeps its defaults, so fields.alphaArray below is NULL.
    const bool usable = ImageChannel::bytesOf(red, &r) && ImageChannel::bytesOf(green, &g)
                        && ImageChannel::bytesOf(blue, &b)
                        && (alpha == nullptr || ImageChannel::bytesOf(alpha, &a));
    // Comparing everything with red is enough, as equal sizes to red are equal to each other. One
    // width and height can then index every array.
    if (!usable || !sameSize(r, g) || !sameSize(r, b) || (alpha != nullptr && !sameSize(r, a)))
        return fail(base, FILTER_ERROR_ARGUMENT);

    MixerRef output = MixerRef::adopt(MixerServices::newPicture(r.width, r.height));
    MixerRef alphaPicture;
    if (alpha != nullptr)
        alphaPicture = MixerRef::adopt(MixerServices::newPicture(r.width, r.height));
    if (!output || (alpha != nullptr && !alphaPicture))
        return fail(base, FILTER_ERROR_NEW_PICTURE);

    // Declared after the MixerRefs and so destroyed before them: on an early return the pixels are
    // unlocked while their pictures still exist.
    LockedPicture lockedOutput, lockedAlpha;
    if (!lockedOutput.lock(output.get())
        || (alpha != nullptr && !lockedAlpha.lock(alphaPicture.get())))
        return fail(base, FILTER_ERROR_PIXELS);

    MixerFields fields;
    fields.outputBase = lockedOutput.bitmap().baseAddress;
    fields.outputRowBytes = lockedOutput.bitmap().rowBytes;
    fields.redArray = r.data;
    fields.greenArray = g.data;
    fields.blueArray = b.data;
    fields.alphaArray = a.data;
    fields.alphaBase = lockedAlpha.bitmap().baseAddress;
    fields.secondRowBytes = lockedAlpha.bitmap().rowBytes;
    MixerParts::run(base, r.width, r.height, fields,
                    alpha != nullptr ? &MixerParts::CombineChannelsAlphaPart
                                     : &MixerParts::CombineChannelsPart);
    // The pixels are given back before the mask is attached. The destructors call UnlockEPixels on
    // the same records again, so this relies on a repeated unlock doing nothing.
    lockedOutput.unlock();
    lockedAlpha.unlock();

    if (alphaPicture)
        MixerServices::setMask(output.get(), alphaPicture.get());
    return output.detach();
}

QvObject* fromPictures(FilterBaseRecord* base, QvObject* red, QvObject* green, QvObject* blue)
{
    if (!ChannelSubstitution<QvObject>::fill(red, green, blue))
        return fail(base, FILTER_ERROR_ARGUMENT);

    LockedPicture r, g, b;
    // After substitution two or three of these can be the same picture, which is then locked once
    // for each colour and unlocked as often.
    if (!r.lock(red) || !g.lock(green) || !b.lock(blue))
        return fail(base, FILTER_ERROR_PIXELS);
    if (r.bitmap().depth != 32 || g.bitmap().depth != 32 || b.bitmap().depth != 32)
        return fail(base, FILTER_ERROR_PIXELS);
    if (!r.hasSizeOf(g) || !r.hasSizeOf(b))
        return fail(base, FILTER_ERROR_ARGUMENT);

    const int32_t width = r.bitmap().width;
    const int32_t height = r.bitmap().height;
    MixerRef output = MixerRef::adopt(MixerServices::newPicture(width, height));
    if (!output)
        return fail(base, FILTER_ERROR_NEW_PICTURE);
    LockedPicture lockedOutput;
    if (!lockedOutput.lock(output.get()))
        return fail(base, FILTER_ERROR_PIXELS);

    MixerFields fields;
    fields.outputBase = lockedOutput.bitmap().baseAddress;
    fields.outputRowBytes = lockedOutput.bitmap().rowBytes;
    // Each source keeps its own row stride, since equal width and depth do not promise equal
    // padding between pictures. Red's stride travels in sourceRowBytes.
    fields.redPictureBase = r.bitmap().baseAddress;
    fields.sourceRowBytes = r.bitmap().rowBytes;
    fields.greenPictureBase = g.bitmap().baseAddress;
    fields.greenSourceRowBytes = g.bitmap().rowBytes;
    fields.bluePictureBase = b.bitmap().baseAddress;
    fields.blueSourceRowBytes = b.bitmap().rowBytes;
    MixerParts::run(base, width, height, fields, &MixerParts::CombineChannelsPicturePart);
    return output.detach();
}

QvObject* fromPicturesWithAlpha(FilterBaseRecord* base, QvObject* red, QvObject* green,
                                QvObject* blue, QvObject* alpha)
{
    // On NULL, fromPictures has already set the error code, so it is passed on without overwriting
    // it.
    MixerRef output = MixerRef::adopt(fromPictures(base, red, green, blue));
    if (!output)
        return nullptr;
    if (alpha != nullptr) {
        // A mask of another size would leave part of the picture without one, or cover
        // pixels it does not have.
        LockedPicture lockedOutput, lockedAlpha;
        if (!lockedAlpha.lock(alpha) || !lockedOutput.lock(output.get()))
            return fail(base, FILTER_ERROR_PIXELS);
        if (!lockedAlpha.hasSizeOf(lockedOutput))
            return fail(base, FILTER_ERROR_ARGUMENT);
    }
    // Reached only after the block above has closed and unlocked both pictures. With no alpha this
    // still runs and passes NULL.
    MixerServices::setMask(output.get(), alpha);
    return output.detach();
}

} // namespace ChannelCombiner
