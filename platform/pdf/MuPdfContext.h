#pragma once
// A family of MuPDF contexts: one base context with its own resource store, glyph cache and
// locks, and short-lived clones of it for the threads that rasterise. Each open document
// has a family of its own, so the two documents being compared never wait for each other's
// locks: MuPDF takes its allocation lock for every allocation and its glyph-cache lock for
// every glyph, and one family shared by both made drawing the two pages at once slower than
// drawing them one after the other.
//
// The base context is single-threaded like any MuPDF context: its owner uses it only under
// the document's lock. A clone may be used on any one thread at a time, and must be dropped
// before the family goes.
//
// MuPDF reports errors and warnings through callbacks that print to stderr by default; a
// hostile file can produce thousands of them, so they are silenced here and the callers
// read the error of a failed call from fz_caught_message instead.
//
// Internal to the PDF layer: only platform/pdf and its own tests (tests/pdf) include this
// header, so MuPDF's own types and calls stay inside the layer; cmake/CheckLayers.cmake
// refuses it anywhere else.

extern "C" {
#include <mupdf/fitz.h>
}

#include <array>
#include <memory>
#include <mutex>

class MuPdfContext {
public:
    // A clone for one drawing; dropped with this object.
    class Clone {
    public:
        explicit Clone(fz_context* ctx) : m_ctx(ctx) {}
        ~Clone();
        Clone(const Clone&) = delete;
        Clone& operator=(const Clone&) = delete;
        fz_context* get() const { return m_ctx; }

    private:
        fz_context* m_ctx;
    };

    // nullptr when MuPDF cannot get the memory for the base context.
    static std::unique_ptr<MuPdfContext> create();
    ~MuPdfContext();
    MuPdfContext(const MuPdfContext&) = delete;
    MuPdfContext& operator=(const MuPdfContext&) = delete;

    // The base context; only under the owner's lock.
    fz_context* base() const { return m_base; }

    // A new clone (its get() is nullptr when memory ran out). Made under the owner's lock:
    // cloning reads the base context.
    std::unique_ptr<Clone> clone() const;

private:
    MuPdfContext() = default;
    static void lockOne(void* user, int lock);
    static void unlockOne(void* user, int lock);

    std::array<std::mutex, FZ_LOCK_MAX> m_locks;
    fz_locks_context m_lockFunctions{this, &MuPdfContext::lockOne, &MuPdfContext::unlockOne};
    fz_context* m_base = nullptr;
};
