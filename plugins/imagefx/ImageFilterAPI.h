#ifndef QUORVEX_IMAGE_FILTER_API_H
#define QUORVEX_IMAGE_FILTER_API_H
/*
 * The contract of the image-effects bundle's base class MPImageFilter with the bundles whose
 * classes derive from it (plain C, like PluginAPI.h).
 *
 * Every object of a subclass carries a FilterBaseRecord in its MPImageFilter part, which
 * lies FILTER_BASE_RECORD_SIZE bytes before the subclass's own instance data (the layout of
 * PluginAPI.h). An operation that works on rows:
 *   1. builds a context on its stack whose first member is a FilterContext (width, height,
 *      hint and runner value from the base record), followed by its own fields;
 *   2. calls base->taskRunner(&context.header, part, FILTER_RUNNER_MODE);
 *   3. the runner calls part() once per range of rows, possibly at the same time on worker
 *      threads, the ranges covering rows 0 to height - 1 exactly once, and returns when all
 *      have returned.
 * A part function walks its rows in increasing order, writes only its own rows of any
 * output, counts its finished rows into rowsDone (atomically, through RowProgress, which
 * hands them on in steps rather than after every row), and adds a result that all ranges
 * share to the context once, at its end, under a lock of the operation.
 *
 * Cancelling. A caller that gives up on an operation while it runs (on another thread) calls
 * the object's Cancel(); the object stays cancelled. An operation that can be cut short puts
 * the object's flag into its context (FilterContextFor with FILTER_CANCELLABLE): the runner
 * then starts no range once the flag is set, and each part function looks at it once a band
 * of rows, when RowProgress hands its rows on, and returns when it is set. The operation
 * looks at the flag before it begins and after the runner returns, and a cancelled one
 * returns its failure result with ErrorCode FILTER_ERROR_CANCELLED, whatever it had written.
 * Operations that do not say so run to their end.
 */

#include "framework/plugins/PluginAPI.h"

#ifdef __cplusplus
#include <atomic>
#endif

/* The header every operation context starts with. */
typedef struct FilterContext {
    int32_t width;        /* pixels per row */
    int32_t height;       /* rows */
    int32_t rowsDone;     /* progress: the rows the part functions have finished */
    int32_t hint;         /* copy of the base record's multiprocessingHint */
    intptr_t runnerValue; /* copy of the base record's runnerValue */
    /* The object's cancel flag (FilterBaseRecord.cancelled) when the operation can be cut
     * short, else NULL. Read atomically (FilterFlagSet). */
    const int32_t* cancelled;
} FilterContext;

/* One range of rows handed to a part function. */
typedef struct MPParamBlock {
    int32_t firstRow; /* first row of the range */
    int32_t endRow;   /* one past its last row */
    FilterContext* context;
} MPParamBlock;

typedef void (*FilterPartFn)(const MPParamBlock* block);

/* The mode every operation passes: the ranges may run at the same time on worker threads. */
#define FILTER_RUNNER_MODE 2
typedef void (*FilterTaskRunnerFn)(FilterContext* context, FilterPartFn part, int32_t mode);

/* Service 3 of the lookup: a routine that returns a new picture of the given depth (24 or
 * 32) with the picture's content, one reference for the caller; NULL for NULL, an object that
 * is no picture, another depth, or when the picture cannot be made. */
#define FILTER_SERVICE_COPY_AT_DEPTH 3
typedef QvObject* (*FilterCopyAtDepthFn)(QvObject* picture, int32_t depth);
/* The routine of a numbered service; NULL for a number it does not know. */
typedef QvFunction (*FilterServiceLookupFn)(int32_t service);

/* ErrorCode values the filters write (they only ever set it; nothing clears it). */
#define FILTER_ERROR_MASK 1        /* a set mask cannot be used */
#define FILTER_ERROR_PIXELS 2      /* pixels cannot be locked, or an unsupported depth */
#define FILTER_ERROR_NEW_PICTURE 3 /* a new picture cannot be made */
#define FILTER_ERROR_ARGUMENT 4    /* an argument missing or out of range, or sizes differ */
#define FILTER_ERROR_CANCELLED 5   /* the object was cancelled before or while it ran */

/* The instance data of MPImageFilter. MPImageFilter's constructor fills it. */
typedef struct FilterBaseRecord {
    FilterTaskRunnerFn taskRunner;
    int32_t cpuCoreCount;      /* property CPUCoreCount (read-only) */
    QvObject* progressHandler; /* property ProgressHandler; held with a reference */
    FilterServiceLookupFn serviceLookup;
    /* Property MultiprocessingHint: at most this many ranges run at the same time; 0 or
     * less (the default) means one per processor core. 1 runs every row on one thread. */
    int32_t multiprocessingHint;
    int32_t errorCode;    /* property ErrorCode (read-only) */
    intptr_t runnerValue; /* the runner's own; copied into each context */
    /* 1 once Cancel() was called (from any thread, atomically); never cleared. */
    int32_t cancelled;
} FilterBaseRecord;

#define FILTER_BASE_RECORD_SIZE QV_INSTANCE_DATA_SIZE(sizeof(FilterBaseRecord))

/* The routine of MPImageFilter's method "Cancel()": sets the object's cancel flag. Safe to
 * call from any thread while another thread is inside an operation of the object. */
typedef void (*FilterCancelFn)(void* self);

/* Whether an operation can be cut short by Cancel() (FilterContextFor). */
#define FILTER_CANCELLABLE 1

#ifdef __cplusplus
/* Whether a flag set by another thread is set: one relaxed load, cheap enough for every band
 * of rows. NULL is never set. */
inline bool FilterFlagSet(const int32_t* flag)
{
    return flag != nullptr
           && std::atomic_ref<int32_t>(*const_cast<int32_t*>(flag)).load(std::memory_order_relaxed)
                  != 0;
}

/* The base record of an MPImageFilter subclass object, from the subclass's own `self`. */
inline FilterBaseRecord* FilterBaseOf(void* self)
{
    return reinterpret_cast<FilterBaseRecord*>(static_cast<char*>(self) - FILTER_BASE_RECORD_SIZE);
}

/* A context header filled from the base record, ready for the operation's own fields; with
 * FILTER_CANCELLABLE it carries the object's cancel flag. */
inline FilterContext FilterContextFor(const FilterBaseRecord* base, int32_t width, int32_t height,
                                      int cancellable = 0)
{
    FilterContext header{};
    header.width = width;
    header.height = height;
    header.hint = base->multiprocessingHint;
    header.runnerValue = base->runnerValue;
    header.cancelled = cancellable == FILTER_CANCELLABLE ? &base->cancelled : nullptr;
    return header;
}

/* For an operation that can be cut short, before it begins and after its run: true when the
 * object was cancelled, having set ErrorCode FILTER_ERROR_CANCELLED; the operation then
 * returns its failure result. */
inline bool FilterRefusesCancelled(FilterBaseRecord* base)
{
    if (!FilterFlagSet(&base->cancelled))
        return false;
    base->errorCode = FILTER_ERROR_CANCELLED;
    return true;
}
#endif

#endif /* QUORVEX_IMAGE_FILTER_API_H */
