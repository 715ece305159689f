#include "pdf/MuPdfContext.h"

namespace {

constexpr int kSpinsBeforeSleeping = 200;

void ignoreMessage(void*, const char*) {}

void silence(fz_context* ctx)
{
    fz_set_error_callback(ctx, ignoreMessage, nullptr);
    fz_set_warning_callback(ctx, ignoreMessage, nullptr);
}

} // namespace

MuPdfContext::Clone::~Clone()
{
    if (m_ctx)
        fz_drop_context(m_ctx);
}

std::unique_ptr<MuPdfContext> MuPdfContext::create()
{
    std::unique_ptr<MuPdfContext> family(new MuPdfContext());
    family->m_base = fz_new_context(nullptr, &family->m_lockFunctions, FZ_STORE_DEFAULT);
    if (!family->m_base)
        return nullptr;
    silence(family->m_base);
    return family;
}

MuPdfContext::~MuPdfContext()
{
    if (m_base)
        fz_drop_context(m_base);
}

std::unique_ptr<MuPdfContext::Clone> MuPdfContext::clone() const
{
    fz_context* ctx = fz_clone_context(m_base);
    if (ctx)
        silence(ctx);
    return std::make_unique<Clone>(ctx);
}

void MuPdfContext::lockOne(void* user, int lock)
{
    std::mutex& m = static_cast<MuPdfContext*>(user)->m_locks[static_cast<std::size_t>(lock)];
    // MuPDF takes these locks for every allocation and every glyph and holds them only for a
    // moment: while a page is drawn beside the reading of its document, going to sleep in
    // the kernel at each collision costs far more than the work the lock guards. A short
    // spin usually finds the lock free.
    for (int attempt = 0; attempt < kSpinsBeforeSleeping; ++attempt) {
        if (m.try_lock())
            return;
#if defined(__x86_64__)
        __builtin_ia32_pause();
#endif
    }
    m.lock();
}

void MuPdfContext::unlockOne(void* user, int lock)
{
    static_cast<MuPdfContext*>(user)->m_locks[static_cast<std::size_t>(lock)].unlock();
}
