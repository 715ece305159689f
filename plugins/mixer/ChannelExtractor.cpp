#include "mixer/ChannelExtractor.h"

#include "LockedPicture.h"
#include "mixer/ImageChannel.h"
#include "mixer/MixerParts.h"
#include "mixer/MixerRef.h"
#include "mixer/MixerServices.h"

#include <initializer_list>

namespace ChannelExtractor {
namespace {

enum Flag : int32_t {
    kRed = 1,
    kGreen = 2,
    kBlue = 4,
    kAlpha = 8,
    kRedPicture = 16,
    kGreenPicture = 32,
    kBluePicture = 64,
    kAlphaPicture = 128,
};

// The part of an extraction that makes results: which were asked for, where their bytes lie,
// and the ErrorCode when one of them could not be made.
class Extraction {
public:
    Extraction(FilterBaseRecord* base, MixerData* results, const EBitmap& source, int32_t flags)
        : m_base(base), m_results(results), m_source(source), m_flags(flags)
    {
    }

    void run(QvObject* sourcePicture)
    {
        MixerRef mask;
        if (asked(kAlpha | kAlphaPicture))
            mask = MixerRef::adopt(MixerServices::mask(sourcePicture));
        if (asked(kRed | kGreen | kBlue | kAlpha))
            extractChannels(mask.get());
        if (asked(kRedPicture | kGreenPicture | kBluePicture))
            extractPictures();
        // The mask object itself, with the reference taken above, not a copy.
        if (asked(kAlphaPicture))
            m_results->alphaChannePicture = mask.detach();
    }

private:
    bool asked(int32_t flags) const { return (m_flags & flags) != 0; }

    // A new channel of the source's size into `field`; its bytes, or NULL when not asked
    // for or not made.
    uint8_t* newChannel(int32_t flag, QvObject*& field)
    {
        if (!asked(flag))
            return nullptr;
        field = ImageChannel::create(m_source.width, m_source.height);
        ImageChannel::Bytes bytes;
        if (field == nullptr || !ImageChannel::bytesOf(field, &bytes)) {
            m_base->errorCode = FILTER_ERROR_NEW_PICTURE;
            return nullptr;
        }
        return bytes.data;
    }

    uint8_t* newPicture(int32_t flag, QvObject*& field, LockedPicture& locked)
    {
        if (!asked(flag))
            return nullptr;
        field = MixerServices::newPicture(m_source.width, m_source.height);
        if (field == nullptr || !locked.lock(field)) {
            MixerRef::adopt(field).reset();
            field = nullptr;
            m_base->errorCode = FILTER_ERROR_NEW_PICTURE;
            return nullptr;
        }
        return locked.bitmap().baseAddress;
    }

    void extractChannels(QvObject* mask)
    {
        MixerFields fields = sourceFields();
        fields.redArray = newChannel(kRed, m_results->redChannel);
        fields.greenArray = newChannel(kGreen, m_results->greenChannel);
        fields.blueArray = newChannel(kBlue, m_results->blueChannel);
        fields.alphaArray = newChannel(kAlpha, m_results->alphaChannel);

        MixerRef maskCopy;
        LockedPicture alphaSource;
        if (fields.alphaArray != nullptr && mask != nullptr) {
            maskCopy = MixerRef::adopt(copyAt32Bits(mask));
            // The alpha bytes are read at the source's rows and columns, so a mask copy
            // smaller than the source is left out like one that cannot be locked.
            if (alphaSource.lock(maskCopy.get()) && alphaSource.bitmap().depth == 32
                && alphaSource.bitmap().width >= m_source.width
                && alphaSource.bitmap().height >= m_source.height) {
                fields.alphaBase = alphaSource.bitmap().baseAddress;
                fields.secondRowBytes = alphaSource.bitmap().rowBytes;
            }
        }
        MixerParts::run(m_base, m_source.width, m_source.height, fields,
                        &MixerParts::ExtractChannelsPart);
    }

    void extractPictures()
    {
        LockedPicture red, green, blue;
        MixerFields fields = sourceFields();
        fields.redPictureBase = newPicture(kRedPicture, m_results->redChannelPicture, red);
        fields.greenPictureBase = newPicture(kGreenPicture, m_results->greenChannelPicture, green);
        fields.bluePictureBase = newPicture(kBluePicture, m_results->blueChannelPicture, blue);
        // New pictures of one size and depth share their row bytes.
        for (const LockedPicture* locked : {&red, &green, &blue})
            if (locked->bitmap().baseAddress != nullptr)
                fields.secondRowBytes = locked->bitmap().rowBytes;
        MixerParts::run(m_base, m_source.width, m_source.height, fields,
                        &MixerParts::ExtractChannelsPartPicture);
    }

    MixerFields sourceFields() const
    {
        MixerFields fields;
        fields.sourceBase = m_source.baseAddress;
        fields.sourceRowBytes = m_source.rowBytes;
        return fields;
    }

    // Service 3 of the base class: a new 32-bit picture of the mask's content.
    QvObject* copyAt32Bits(QvObject* mask) const
    {
        const QvFunction service = m_base->serviceLookup != nullptr
                                       ? m_base->serviceLookup(FILTER_SERVICE_COPY_AT_DEPTH)
                                       : nullptr;
        return service != nullptr ? reinterpret_cast<FilterCopyAtDepthFn>(service)(mask, 32)
                                  : nullptr;
    }

    FilterBaseRecord* m_base;
    MixerData* m_results;
    const EBitmap& m_source;
    int32_t m_flags;
};

} // namespace

void extract(FilterBaseRecord* base, MixerData* results, QvObject* source, int32_t flags)
{
    if (source == nullptr) {
        base->errorCode = FILTER_ERROR_ARGUMENT;
        return;
    }
    LockedPicture locked;
    // Every pixel is read 4 bytes at a time; a shallower picture would be read past its end.
    if (!locked.lock(source) || locked.bitmap().depth != 32) {
        base->errorCode = FILTER_ERROR_PIXELS;
        return;
    }
    ImageChannelMixer::Mixer_Clear(results);
    Extraction(base, results, locked.bitmap(), flags).run(source);
}

} // namespace ChannelExtractor
