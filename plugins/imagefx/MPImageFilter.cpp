/*
 * Holds the state and services that filter classes inherit: the constructor fills a
 * FilterBaseRecord with the runner, the service lookup and default settings, and subclasses reach
 * the routines through its function pointers. TaskRunner cuts a picture's rows into ranges, runs
 * them on the shared MPTaskPool and returns when all are done. CopyAtDepth uses the same runner to
 * produce 32-bit copies. Cancel only sets a flag, which stops nothing unless an operation's
 * context carries it.
 */
#include "MPImageFilter.h"

#include "LockedPicture.h"
#include "MPTaskPool.h"
#include "PixelRows.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>

namespace MPImageFilter {
namespace {

// Ranges per core when no hint is set. A helper thread that wakes late holds a pass up by its
// whole range; with several small ranges per core the threads that are running take its
// share. Page-sized passes take a millisecond or less, so a late wake-up weighs.
constexpr int32_t kRangesPerCore = 4;

void Constructor(void* self)
{
    // Here self is the FilterBaseRecord itself, whereas a subclass's self lies behind it and needs
    // FilterBaseOf.
    auto* base = static_cast<FilterBaseRecord*>(self);
    base->taskRunner = &TaskRunner;
    base->cpuCoreCount = MPTaskPool::coreCount();
    base->progressHandler = nullptr;
    base->serviceLookup = &ServiceLookup;
    base->multiprocessingHint = 0;
    base->errorCode = 0;
    base->runnerValue = 0;
    base->cancelled = 0;
}

void Destructor(void* self)
{
    auto* base = static_cast<FilterBaseRecord*>(self);
    if (EUnlockObject != nullptr)
        EUnlockObject(base->progressHandler);
    base->progressHandler = nullptr;
}

void Cancel(void* self)
{
    // Atomic because ranges on other threads may be reading the flag at this moment. Relaxed order
    // is enough, as no other data is published through it.
    std::atomic_ref<int32_t>(static_cast<FilterBaseRecord*>(self)->cancelled)
        .store(1, std::memory_order_relaxed);
}

void SetMultiprocessingHint(void* self, int32_t hint)
{
    static_cast<FilterBaseRecord*>(self)->multiprocessingHint = hint;
}

void SetProgressHandler(void* self, QvObject* handler)
{
    auto* base = static_cast<FilterBaseRecord*>(self);
    // The new handler is locked before the old one is released: if both are the same object and
    // this filter holds its last reference, the other order could destroy it before it is stored
    // again.
    if (ELockObject != nullptr)
        ELockObject(handler);
    if (EUnlockObject != nullptr)
        EUnlockObject(base->progressHandler);
    base->progressHandler = handler;
}

struct CopyContext {
    FilterContext header;
    PixelRows source;
    PixelRows target;
};

void CopyPart(const MPParamBlock* block)
{
    const auto* context = reinterpret_cast<const CopyContext*>(block->context);
    const int32_t width = context->header.width;
    RowProgress progress(block->context);
    for (int32_t row = block->firstRow; row < block->endRow; ++row) {
        const uint8_t* from = context->source.row(row);
        uint8_t* to = context->target.row(row);
        if (context->source.bytesPerPixel == 4) {
            std::memcpy(to, from, static_cast<std::size_t>(width) * 4);
        } else {
            for (int32_t x = 0; x < width; ++x, from += 3, to += 4) {
                // The target puts alpha first, so a 24-bit pixel 10, 20, 30 becomes 255, 10, 20,
                // 30.
                to[0] = 255;
                to[1] = from[0];
                to[2] = from[1];
                to[3] = from[2];
            }
        }
        progress.rowDone();
    }
}

const QvPropertyRecord kProperties[] = {
    {"ErrorCode", "Integer", nullptr, nullptr, offsetof(FilterBaseRecord, errorCode)},
    {"MultiprocessingHint", "Integer", nullptr,
     reinterpret_cast<QvFunction>(&SetMultiprocessingHint),
     offsetof(FilterBaseRecord, multiprocessingHint)},
    {"CPUCoreCount", "Integer", nullptr, nullptr, offsetof(FilterBaseRecord, cpuCoreCount)},
    {"ProgressHandler", "IProgressHandler", nullptr,
     reinterpret_cast<QvFunction>(&SetProgressHandler),
     offsetof(FilterBaseRecord, progressHandler)},
};

// The inner cast makes the compiler check Cancel against FilterCancelFn, which the
// reinterpret_cast alone would not do.
const QvMethodRecord kMethods[] = {
    {"Cancel()", reinterpret_cast<QvFunction>(static_cast<FilterCancelFn>(&Cancel))},
};

// clang-format off
const QvClassDefinition kClass = {
    QV_CLASS_RECORD_VERSION, "MPImageFilter", nullptr, sizeof(FilterBaseRecord),
    &Constructor, &Destructor,
    kMethods, std::size(kMethods), kProperties, std::size(kProperties), nullptr, 0,
};
// clang-format on

} // namespace

const QvClassDefinition& classDefinition()
{
    return kClass;
}

void TaskRunner(FilterContext* context, FilterPartFn part, int32_t /*mode*/)
{
    // A height of at least 1 also keeps the divisions below valid, because ranges is then at least
    // 1.
    if (context == nullptr || part == nullptr || context->height <= 0)
        return;
    context->rowsDone = 0;
    const int32_t height = context->height;
    // On 8 cores without a hint this asks for 32 ranges; a picture of 20 rows then gets 20, one
    // row each.
    const int32_t wanted =
        context->hint > 0 ? context->hint : MPTaskPool::coreCount() * kRangesPerCore;
    const int32_t ranges = std::min(wanted, height);
    // Rows per range differ by at most one, so no range holds up the others.
    const int32_t share = height / ranges;
    const int32_t extra = height % ranges;
    // run returns only after every index has been worked, including those that return early on a
    // cancel, so the caller's stack context outlives its use.
    MPTaskPool::shared().run(ranges, [context, part, share, extra](int index) {
        // A cancelled operation begins no further range; those running stop within a band.
        if (FilterFlagSet(context->cancelled))
            return;
        MPParamBlock block{};
        // The first extra ranges take one row more. Ten rows in four ranges give share 2 and extra
        // 2, hence rows 0 to 2, 3 to 5, 6 to 7 and 8 to 9.
        block.firstRow = index * share + std::min(index, extra);
        block.endRow = block.firstRow + share + (index < extra ? 1 : 0);
        block.context = context;
        part(&block);
    });
}

QvFunction ServiceLookup(int32_t service)
{
    if (service == FILTER_SERVICE_COPY_AT_DEPTH)
        return reinterpret_cast<QvFunction>(&CopyAtDepth);
    return nullptr;
}

QvObject* CopyAtDepth(QvObject* picture, int32_t depth)
{
    static const auto newPicture =
        HCallService<QvPictureNewFn>(QV_SERVICE_PICTURE_NEW_UNINITIALISED);
    if (depth != 32 || newPicture == nullptr)
        return nullptr;
    LockedPicture source;
    const bool locked = source.lock(picture);
    const EBitmap& from = source.bitmap();
    if (!locked || (from.depth != 24 && from.depth != 32))
        return nullptr;
    QvObject* copy = newPicture(from.width, from.height, 32);
    LockedPicture target;
    if (copy == nullptr || !target.lock(copy)) {
        EUnlockObject(copy);
        return nullptr;
    }
    // No filter object is involved: the zeroed header leaves the hint at 0, for the default number
    // of ranges, and the cancel flag null, so the copy cannot be cut short.
    CopyContext context{};
    context.header.width = from.width;
    context.header.height = from.height;
    context.source = PixelRows::of(from);
    context.target = PixelRows::of(target.bitmap());
    TaskRunner(&context.header, &CopyPart, FILTER_RUNNER_MODE);
    return copy;
}

} // namespace MPImageFilter
