#include "ImageComparer.h"

#include "CompareParts.h"
#include "LockedPicture.h"
#include "imagefx/BlendRows.h"
#include "imagefx/ImageFilterAPI.h"

#include <algorithm>
#include <cstddef>
#include <mutex>

namespace ImageComparer {
namespace {

struct Data {
    QvObject* mask;
};

bool isSupportedDepth(int32_t depth)
{
    return depth == 24 || depth == 32;
}

// Both pictures locked for one comparison; what is locked is given back when the pair goes,
// so no return path can leave a lock behind.
struct LockedPair {
    LockedPicture first;
    LockedPicture second;
};

// The Mask locked for one comparison, when it is usable.
class LockedMask {
public:
    // True when no mask is set, or the mask is locked and covers the compared picture at 24
    // or 32 bits; false leaves nothing locked.
    bool lock(QvObject* mask, const EBitmap& compared)
    {
        if (mask == nullptr)
            return true;
        if (!m_pixels.lock(mask))
            return false;
        const EBitmap& bitmap = m_pixels.bitmap();
        if (bitmap.width >= compared.width && bitmap.height >= compared.height
            && isSupportedDepth(bitmap.depth))
            return true;
        m_pixels.unlock();
        return false;
    }

    // No picture while no mask is locked.
    const EBitmap& bitmap() const { return m_pixels.bitmap(); }

private:
    LockedPicture m_pixels;
};

// Steps shared by both operations once both pictures are locked: the depth and size tests.
// Returns DIFFERENCE_NONE when the pictures can be compared; otherwise the difference to
// report, having set ErrorCode where the failure calls for one.
int32_t checkPair(const LockedPair& pair, FilterBaseRecord* base)
{
    // Depths first: two pictures of different depths report that even when neither depth
    // is supported.
    const int32_t depth = pair.first.bitmap().depth;
    if (depth != pair.second.bitmap().depth)
        return DIFFERENCE_PIXELDEPTH;
    if (!isSupportedDepth(depth)) {
        base->errorCode = FILTER_ERROR_PIXELS;
        return DIFFERENCE_ERROR;
    }
    if (!pair.first.hasSizeOf(pair.second))
        return DIFFERENCE_SIZE;
    return DIFFERENCE_NONE;
}

// Locks both pictures; ErrorCode 2 when either lock fails (the pair gives back the other).
bool lockPair(QvObject* p1, QvObject* p2, LockedPair& pair, FilterBaseRecord* base)
{
    if (pair.first.lock(p1) && pair.second.lock(p2))
        return true;
    base->errorCode = FILTER_ERROR_PIXELS;
    return false;
}

CompareContext contextFor(const FilterBaseRecord* base, const LockedPair& pair,
                          const LockedMask& mask)
{
    const EBitmap& first = pair.first.bitmap();
    const EBitmap& second = pair.second.bitmap();
    CompareContext context{};
    context.header = FilterContextFor(base, first.width, first.height, FILTER_CANCELLABLE);
    context.firstBase = first.baseAddress;
    context.secondBase = second.baseAddress;
    context.firstRowBytes = first.rowBytes;
    context.secondRowBytes = second.rowBytes;
    context.bytesPerPixel = first.depth / 8;
    if (mask.bitmap().picture != nullptr) {
        context.maskBase = mask.bitmap().baseAddress;
        context.maskRowBytes = mask.bitmap().rowBytes;
        context.maskBytesPerPixel = mask.bitmap().depth / 8;
    }
    return context;
}

void Constructor(void* self)
{
    static_cast<Data*>(self)->mask = nullptr;
}

void Destructor(void* self)
{
    auto* data = static_cast<Data*>(self);
    EUnlockObject(data->mask);
    data->mask = nullptr;
}

void SetMask(void* self, QvObject* mask)
{
    auto* data = static_cast<Data*>(self);
    ELockObject(mask);
    EUnlockObject(data->mask);
    data->mask = mask;
}

// What the main operation lays over its result: nothing, or the pages (and the inverted
// mask) blended with the given opacities.
struct Overlay {
    bool on = false;
    double pageOpacity = 0;
    double maskOpacity = 0;
};

// Which compared picture, if any, is first filled with the grey of a colour page.
struct GreyStep {
    int32_t target = 0; // 0 none, 1 p1, 2 p2
    QvObject* source = nullptr;
};

// The grey step's source locked and described in the context. False leaves the context
// without one and has set ErrorCode and the outcome.
bool lockGreySource(const GreyStep& grey, const LockedPair& pair, LockedPicture& source,
                    CompareContext& context, FilterBaseRecord* base, int32_t& outcome)
{
    // The grey is written at 32 bits.
    if (context.bytesPerPixel != 4) {
        base->errorCode = FILTER_ERROR_ARGUMENT;
        outcome = DIFFERENCE_ERROR;
        return false;
    }
    if (!source.lock(grey.source) || !isSupportedDepth(source.bitmap().depth)) {
        base->errorCode = FILTER_ERROR_PIXELS;
        outcome = DIFFERENCE_ERROR;
        return false;
    }
    const EBitmap& target = grey.target == 1 ? pair.first.bitmap() : pair.second.bitmap();
    const EBitmap& from = source.bitmap();
    context.greyTarget = target.baseAddress;
    context.greyTargetRowBytes = target.rowBytes;
    context.greySourceBase = from.baseAddress;
    context.greySourceRowBytes = from.rowBytes;
    context.greySourceBytesPerPixel = from.depth / 8;
    context.greyCopiedWidth = std::min(from.width, target.width);
    context.greyCopiedHeight = std::min(from.height, target.height);
    return true;
}

QvObject* compareInto(void* self, QvObject* p1, QvObject* p2, uint32_t diffColor, int32_t tolerance,
                      int32_t* changedPixelCount, int32_t* difference, const Overlay& overlay,
                      const GreyStep& grey = {})
{
    static const auto newPicture =
        HCallService<QvPictureNewFn>(QV_SERVICE_PICTURE_NEW_UNINITIALISED);
    FilterBaseRecord* base = FilterBaseOf(self);
    int32_t ignored = 0;
    int32_t& outcome = difference != nullptr ? *difference : ignored;
    if (FilterRefusesCancelled(base)) {
        outcome = DIFFERENCE_ERROR;
        return nullptr;
    }

    // Written so that NaN fails the opacity tests.
    const bool opacitiesInRange = !overlay.on
                                  || (overlay.pageOpacity >= 0.0 && overlay.pageOpacity <= 1.0
                                      && overlay.maskOpacity >= 0.0 && overlay.maskOpacity <= 1.0);
    if (p1 == nullptr || p2 == nullptr || tolerance < 0 || tolerance > kMaxTolerance
        || !opacitiesInRange || (grey.target != 0 && grey.source == nullptr)) {
        base->errorCode = FILTER_ERROR_ARGUMENT;
        outcome = DIFFERENCE_ERROR;
        return nullptr;
    }
    LockedPair pair;
    if (!lockPair(p1, p2, pair, base)) {
        outcome = DIFFERENCE_ERROR;
        return nullptr;
    }
    outcome = checkPair(pair, base);
    if (outcome != DIFFERENCE_NONE)
        return nullptr;

    LockedMask mask;
    if (!mask.lock(static_cast<Data*>(self)->mask, pair.first.bitmap())) {
        base->errorCode = FILTER_ERROR_MASK;
        outcome = DIFFERENCE_ERROR;
        return nullptr;
    }
    CompareContext context = contextFor(base, pair, mask);
    LockedPicture greySource;
    if (grey.target != 0 && !lockGreySource(grey, pair, greySource, context, base, outcome))
        return nullptr;

    const EBitmap& first = pair.first.bitmap();
    // Every byte of every result pixel is written below, so the picture need not be
    // whitened first.
    QvObject* result = newPicture != nullptr ? newPicture(first.width, first.height, 32) : nullptr;
    LockedPicture out;
    if (result == nullptr || !out.lock(result)) {
        EUnlockObject(result);
        base->errorCode = FILTER_ERROR_NEW_PICTURE;
        outcome = DIFFERENCE_ERROR;
        return nullptr;
    }

    std::mutex region;
    context.resultBase = out.bitmap().baseAddress;
    context.resultRowBytes = out.bitmap().rowBytes;
    context.colourWord = CompareParts::colourWordOf(diffColor);
    context.tolerance = tolerance;
    context.region = &region;
    context.overlay = overlay.on;
    context.pageWeight = BlendRows::weightOf(overlay.pageOpacity);
    context.maskWeight = BlendRows::weightOf(overlay.maskOpacity);
    base->taskRunner(&context.header, CompareParts::comparePart(context), FILTER_RUNNER_MODE);
    // A comparison cut short hands out nothing; the lock holds the picture until it goes.
    if (FilterRefusesCancelled(base)) {
        EUnlockObject(result);
        outcome = DIFFERENCE_ERROR;
        return nullptr;
    }

    if (changedPixelCount != nullptr)
        *changedPixelCount = context.count;
    outcome = context.count > 0 ? DIFFERENCE_PIXELS : DIFFERENCE_NONE;
    return result;
}

QvObject* ComparePicture(void* self, QvObject* p1, QvObject* p2, uint32_t diffColor,
                         int32_t tolerance, int32_t* changedPixelCount, int32_t* difference)
{
    return compareInto(self, p1, p2, diffColor, tolerance, changedPixelCount, difference, {});
}

// The main operation with p1 and p2 blended over the result at pageOpacity, then, when a mask
// is set, the inverted mask at maskOpacity: the bytes of Compare followed by BlendEffect
// (normal mode) with p1, with p2 and with the inverted mask, in one pass over the pictures.
QvObject* CompareOverlaid(void* self, QvObject* p1, QvObject* p2, uint32_t diffColor,
                          int32_t tolerance, int32_t* changedPixelCount, int32_t* difference,
                          double pageOpacity, double maskOpacity)
{
    return compareInto(self, p1, p2, diffColor, tolerance, changedPixelCount, difference,
                       {true, pageOpacity, maskOpacity});
}

// CompareOverlaid with one compared picture (`greyed` 1 for p1, 2 for p2) first filled, row
// by row, with the grey of `source` as GrayscaleEffect.ApplySized would make it (opaque):
// the grey page is made and compared in the same pass.
QvObject* CompareOverlaidGreying(void* self, QvObject* p1, QvObject* p2, int32_t greyed,
                                 QvObject* source, uint32_t diffColor, int32_t tolerance,
                                 int32_t* changedPixelCount, int32_t* difference,
                                 double pageOpacity, double maskOpacity)
{
    if (greyed != 1 && greyed != 2) {
        FilterBaseOf(self)->errorCode = FILTER_ERROR_ARGUMENT;
        if (difference != nullptr)
            *difference = DIFFERENCE_ERROR;
        return nullptr;
    }
    return compareInto(self, p1, p2, diffColor, tolerance, changedPixelCount, difference,
                       {true, pageOpacity, maskOpacity}, {greyed, source});
}

bool ComparePicture2(void* self, QvObject* p1, QvObject* p2)
{
    FilterBaseRecord* base = FilterBaseOf(self);
    if (FilterRefusesCancelled(base))
        return false;
    if (p1 == nullptr || p2 == nullptr) {
        base->errorCode = FILTER_ERROR_ARGUMENT;
        return false;
    }
    LockedPair pair;
    if (!lockPair(p1, p2, pair, base) || checkPair(pair, base) != DIFFERENCE_NONE)
        return false;
    LockedMask mask;
    if (!mask.lock(static_cast<Data*>(self)->mask, pair.first.bitmap())) {
        base->errorCode = FILTER_ERROR_MASK;
        return false;
    }
    CompareContext context = contextFor(base, pair, mask);
    base->taskRunner(&context.header, CompareParts::comparePartSimple(context), FILTER_RUNNER_MODE);
    return !FilterRefusesCancelled(base) && context.count != 0;
}

const QvMethodRecord kMethods[] = {
    {"Compare(p1 as Picture, p2 as Picture, diffColor as Color, tolerance as Integer, ByRef "
     "changedPixelCount as Integer, ByRef difference as Integer) as Picture",
     reinterpret_cast<QvFunction>(&ComparePicture)},
    {"Compare(p1 as Picture, p2 as Picture) as Boolean",
     reinterpret_cast<QvFunction>(&ComparePicture2)},
    {"CompareOverlaid(p1 as Picture, p2 as Picture, diffColor as Color, tolerance as Integer, "
     "ByRef changedPixelCount as Integer, ByRef difference as Integer, pageOpacity as Double, "
     "maskOpacity as Double) as Picture",
     reinterpret_cast<QvFunction>(&CompareOverlaid)},
    {"CompareOverlaidGreying(p1 as Picture, p2 as Picture, greyed as Integer, source as "
     "Picture, diffColor as Color, tolerance as Integer, ByRef changedPixelCount as Integer, "
     "ByRef difference as Integer, pageOpacity as Double, maskOpacity as Double) as Picture",
     reinterpret_cast<QvFunction>(&CompareOverlaidGreying)},
};

const QvPropertyRecord kProperties[] = {
    {"Mask", "Picture", nullptr, reinterpret_cast<QvFunction>(&SetMask), offsetof(Data, mask)},
};

// The framework's constant record is name, type and value; the declaration text a constant
// is known by, "DIFFERENCE_NONE = 0", is the name and the value joined by " = ".
// clang-format off
const QvConstantRecord kConstants[] = {
    {"DIFFERENCE_ERROR", "Integer", "-1"},
    {"DIFFERENCE_NONE", "Integer", "0"},
    {"DIFFERENCE_PIXELDEPTH", "Integer", "1"},
    {"DIFFERENCE_SIZE", "Integer", "2"},
    {"DIFFERENCE_PIXELS", "Integer", "3"},
};
// clang-format on

// clang-format off
const QvClassDefinition kClass = {
    QV_CLASS_RECORD_VERSION, "ImageComparer", "MPImageFilter", sizeof(Data),
    &Constructor, &Destructor,
    kMethods, std::size(kMethods), kProperties, std::size(kProperties),
    kConstants, std::size(kConstants),
};
// clang-format on

} // namespace

const QvClassDefinition& classDefinition()
{
    return kClass;
}

} // namespace ImageComparer
