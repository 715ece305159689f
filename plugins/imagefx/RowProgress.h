#pragma once
// A part function's count of finished rows, handed on to the operation's shared progress
// count (FilterContext::rowsDone). The shared count takes a locked add, and on this
// processor family a locked instruction waits until every earlier store of the thread has
// reached memory: after every row of a page-sized picture, that stalled the pixel loops for
// longer than their own work. So rows are handed on in steps of kStep, and the rest when
// the part function returns (by destruction, also on an early return).
//
// The same step is the band at which a cancellable operation looks at its cancel flag: one
// relaxed load per kStep rows, nothing in the pixel loops.

#include "imagefx/ImageFilterAPI.h"

#include <atomic>

class RowProgress {
public:
    static constexpr int32_t kStep = 64;

    explicit RowProgress(FilterContext* context)
        : m_shared(&context->rowsDone), m_cancelled(context->cancelled)
    {
    }
    ~RowProgress() { flush(); }
    RowProgress(const RowProgress&) = delete;
    RowProgress& operator=(const RowProgress&) = delete;

    // Counts a finished row. False once the operation was cancelled (looked at once a band):
    // the part function then returns, leaving its remaining rows unwritten.
    bool rowDone()
    {
        if (++m_pending < kStep)
            return true;
        flush();
        return !FilterFlagSet(m_cancelled);
    }

private:
    void flush()
    {
        if (m_pending == 0)
            return;
        std::atomic_ref<int32_t>(*m_shared).fetch_add(m_pending, std::memory_order_relaxed);
        m_pending = 0;
    }

    int32_t* m_shared;
    const int32_t* m_cancelled;
    int32_t m_pending = 0;
};
