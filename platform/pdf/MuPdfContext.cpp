#include "pdf/MuPdfContext.h"

#include <array>
#include <mutex>

namespace {

constexpr int kSpinsBeforeSleeping = 200;

// Never freed, like the base context: a clone dropped late at exit still takes these.
std::array<std::mutex, FZ_LOCK_MAX>& lockTable()
{
    static auto* const mutexes = new std::array<std::mutex, FZ_LOCK_MAX>;
    return *mutexes;
}

void lockOne(void*, int lock)
{
    std::mutex& m = lockTable()[static_cast<std::size_t>(lock)];
    // MuPDF takes these locks for every allocation and every glyph and holds them only for a
    // moment: when the two documents' pages are drawn at once, going to sleep in the kernel
    // at each collision costs far more than the work the lock guards. A short spin usually
    // finds the lock free.
    for (int attempt = 0; attempt < kSpinsBeforeSleeping; ++attempt) {
        if (m.try_lock())
            return;
#if defined(__x86_64__)
        __builtin_ia32_pause();
#endif
    }
    m.lock();
}

void unlockOne(void*, int lock)
{
    lockTable()[static_cast<std::size_t>(lock)].unlock();
}

void ignoreMessage(void*, const char*) {}

void silence(fz_context* ctx)
{
    fz_set_error_callback(ctx, ignoreMessage, nullptr);
    fz_set_warning_callback(ctx, ignoreMessage, nullptr);
}

// Frees the thread's clone when the thread ends.
struct ThreadContext {
    fz_context* ctx = nullptr;
    ThreadContext() = default;
    ThreadContext(const ThreadContext&) = delete;
    ThreadContext& operator=(const ThreadContext&) = delete;
    ~ThreadContext()
    {
        if (ctx)
            fz_drop_context(ctx);
    }
};

} // namespace

fz_context* MuPdfContext::base()
{
    // Made once, never dropped (see the header).
    static fz_context* const ctx = [] {
        lockTable();
        static const fz_locks_context locks{nullptr, lockOne, unlockOne};
        fz_context* made = fz_new_context(nullptr, &locks, FZ_STORE_DEFAULT);
        if (made)
            silence(made);
        return made;
    }();
    return ctx;
}

fz_context* MuPdfContext::forThisThread()
{
    thread_local ThreadContext mine;
    if (!mine.ctx) {
        fz_context* root = base();
        if (!root)
            return nullptr;
        mine.ctx = fz_clone_context(root);
        if (mine.ctx)
            silence(mine.ctx);
    }
    return mine.ctx;
}
