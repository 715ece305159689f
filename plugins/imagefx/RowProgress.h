#pragma once
// A part function's count of finished rows, handed on to the operation's shared progress
// count (FilterContext::rowsDone). The shared count takes a locked add, and on this
// processor family a locked instruction waits until every earlier store of the thread has
// reached memory: after every row of a page-sized picture, that stalled the pixel loops for
// longer than their own work. So rows are handed on in steps of kStep, and the rest when
// the part function returns (by destruction, also on an early return).

#include "imagefx/ImageFilterAPI.h"

#include <atomic>

class RowProgress {
public:
    static constexpr int32_t kStep = 64;

    explicit RowProgress(FilterContext* context) : m_shared(&context->rowsDone) {}
    ~RowProgress() { flush(); }
    RowProgress(const RowProgress&) = delete;
    RowProgress& operator=(const RowProgress&) = delete;

    void rowDone()
    {
        if (++m_pending == kStep)
            flush();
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
    int32_t m_pending = 0;
};
